/*
 * Simulates streaming servers, media files and sound files, feeding real pipelines with packets
 * that have timing and size but no content. A transport, source or sound file joins the server
 * that best matches its address, and that server's settings govern its delays, its link speed and
 * its refusals. Found clips advance by a repeating tick, which turns link speed into seconds of
 * clip and lets a packet feed push them. Server events reach the joined peers through the same
 * delay. What the peers are asked to do is logged in the shared `ScriptedMedia`.
 */
#include "support/ScriptedMedia.h"

#include "runtime/base/ByteReader.h"
#include "runtime/base/Text.h"
#include "runtime/media/MediaClient.h"
#include "runtime/media/SoundFile.h"
#include "runtime/media/StreamSource.h"
#include "runtime/media/Transport.h"
#include "runtime/media/pipeline/Pipeline.h"
#include "runtime/media/pipeline/RateMeter.h"
#include "support/ScriptedRenderer.h"

#include <algorithm>
#include <cmath>

using namespace runtime;

namespace support {

namespace {

constexpr Seconds TICK = 100ms;
constexpr double PACKET_S = 0.1;
constexpr double KEYFRAME_INTERVAL_S = 2;
/// Like a real switch, a scripted one keeps this much of the old encoding where it has it.
constexpr double SPLICE_LEAD_S = 5;
// A live source may send this much more than the time that has passed since its clip was found.
constexpr double LIVE_BACKLOG_S = 10;
// These two count only while the link is silent and the pipeline is starved as well. `STALL_LIMIT`
// looks at the silence alone.
constexpr auto SILENCE_LIMIT = 10s;
constexpr auto SILENCE_LIMIT_AT_START = 30s;
constexpr auto STALL_LIMIT = 15s;

double bytesPerSecond(double kbps)
{
    return kbps * 1000 / 8;
}

Value metaDataOf(const Clip& clip)
{
    const auto record = Value::record({{"audiocodecid", "mp4a"}});
    if (!clip.live)
        record.set("duration", clip.durationS);
    if (clip.width > 0) {
        record.set("videocodecid", "avc1");
        record.set("width", clip.width);
        record.set("height", clip.height);
        record.set("framerate", ScriptedRenderer::FRAMES_PER_SECOND);
    }
    // The clip's own entries come last, so they replace the defaults above.
    for (const auto& key : clip.metaData.keys())
        record.set(key, clip.metaData[key]);
    return record;
}

} // namespace

/// Anything that talks to a scripted server.
class ScriptedPeer : public virtual Object {
public:
    explicit ScriptedPeer(ScriptedMedia& media)
        : _media(media)
    {
    }

    virtual void onDropped() = 0;

    /// Unless it has been destroyed by then.
    void afterDelay(Task task)
    {
        // Needs `join` to have run, since `_server` is null until then. The delay is read now, so
        // a later change does not move an answer already on its way.
        auto& loop = Loop::current();
        loop.schedule(loop.now() + _server->_delay, Callback<>(this, [this, task] {
            if (!_destroyed)
                task();
        }));
    }

protected:
    void join(std::string_view address)
    {
        auto* best = &_media._nobody;
        std::size_t longest = 0;
        for (auto& [part, server] : _media._servers) {
            // The longest part found in the address wins: with "host" and "host/app", an address
            // that holds "host/app" joins the second. Among equal lengths the one visited last
            // wins, and without a match the peer joins `_nobody`.
            if (contains(address, part) && part.size() >= longest) {
                best = &server;
                longest = part.size();
            }
        }
        _server = best;
        _server->_peers.push_back(weak(this));
    }

    void log(std::string line) { _media._requests.push_back(std::move(line)); }

    ScriptedMedia& _media;
    ScriptedServer* _server = nullptr;
    bool _destroyed = false;
};

/// A clip that comes over a server's link.
class ScriptedTransfer : public ScriptedPeer {
public:
    using ScriptedPeer::ScriptedPeer;

protected:
    virtual void onFound() = 0;
    virtual void onMissing() = 0;
    virtual void onTick() = 0;

    void request(std::string_view name)
    {
        // A silent server gives neither `onFound` nor `onMissing`.
        if (_server->_silent)
            return;
        // The clip is looked up when asked for, not when the answer arrives, so changes to the
        // server during the delay do not count. A refusing server has no clips at all.
        afterDelay([this, clip = _server->_refusal.empty() ? _server->find(name) : std::nullopt] {
            if (!clip)
                return onMissing();
            _clip = clip;
            _heardAt = Loop::current().now();
            // Needs `_clip`, and comes before `onFound` so that a host which destroys this peer in
            // response also stops the ticks.
            keepTicking();
            onFound();
        });
    }

    void keepTicking()
    {
        // Does nothing while ticks are running, so frequent calls do not push the next tick back.
        if (_clip && !_destroyed && !_ticks.pending())
            _ticks.repeat(TICK, {this, &ScriptedTransfer::tick});
    }

    void stop()
    {
        // Final, unlike cancelling `_ticks` alone: the flag blocks `keepTicking` and the delayed
        // tasks. `_clip` and `_loadedS` stay readable.
        _destroyed = true;
        _ticks.cancel();
    }

    /// The seconds of the clip that the link carries in one tick.
    double tickWorthS() const { return _server->_stalled ? 0 : TICK.count() * _server->_linkKbps / _clip->kbps; }
    // With a link of 1000 kbps and a clip of 500, `tickWorthS` is 0.1 * 1000 / 500 = 0.2 s, and
    // this is 125,000 bytes.
    double linkBytesPerSecond() const { return bytesPerSecond(_server->_linkKbps); }
    std::uint64_t bytesOf(double seconds) const
    {
        return _clip ? std::llround(seconds * bytesPerSecond(_clip->kbps)) : 0;
    }
    bool loaded() const { return _clip && _loadedS >= _clip->durationS; }
    Milliseconds silence() const { return Loop::current().now() - _heardAt; }

    std::optional<Clip> _clip;
    double _loadedS = 0;
    Milliseconds _heardAt{0};
    Timeout _ticks;

private:
    void tick()
    {
        // A stalled link leaves the time alone, so `silence()` grows from the last tick that
        // flowed.
        if (!_server->_stalled)
            _heardAt = Loop::current().now();
        _loadedS = std::min(_loadedS + tickWorthS(), _clip->durationS);
        onTick();
    }
};

/// Pushes a clip into a pipeline as packets without content.
class PacketFeed {
public:
    // Counted in whole packets, so that long runs do not add up rounding errors.
    double nextS() const { return _index * PACKET_S; }

    void moveTo(double timeS)
    {
        // The tolerance keeps a time on a packet's edge from falling into the packet before: 0.3 /
        // 0.1 comes out just below 3. A time of 12.34 gives packet 123, at 12.3 s.
        _index = std::floor(timeS / PACKET_S + SAME_TIME_S);
        _hasMoved = true;
    }

    /// Goes as far as that time, the end of the clip and the pipeline allow. Answers whether the clip is through.
    bool feed(Pipeline& pipeline, const Clip& clip, double untilS)
    {
        const double endS = clip.live ? INFINITE : clip.durationS;
        // A move beyond the end lands on the last packet.
        if (std::exchange(_hasMoved, false))
            _index = std::min(_index, std::max(0.0, std::ceil((endS - SAME_TIME_S) / PACKET_S) - 1));
        const auto config = std::make_shared<CodecConfig>(CodecConfig{{}, ByteWriter().u24(clip.colour).take()});
        // Sends whole packets only, except that the last may be shorter: 0.25 s goes out as 0.1,
        // 0.1 and 0.05. A packet that would pass `untilS` waits for a later call.
        for (; nextS() + SAME_TIME_S < endS && pipeline.wantsData(); ++_index) {
            const double lengthS = std::min(PACKET_S, endS - nextS());
            if (nextS() + lengthS > untilS + SAME_TIME_S)
                break;
            // The audio packet carries the bytes of the whole clip, picture included, so that
            // sizes add up to its bit rate: 6250 for 0.1 s at 500 kbps. Video packets are empty.
            const std::string data(std::llround(lengthS * bytesPerSecond(clip.kbps)), '\0');
            pipeline.push({Track::Audio, config, data, nextS(), nextS(), lengthS, true});
            if (clip.width > 0)
                pipeline.push({Track::Video, config, {}, nextS(), nextS(), lengthS, true});
        }
        return nextS() + SAME_TIME_S >= endS;
    }

private:
    double _index = 0;
    bool _hasMoved = false;
};

// A connection to a scripted server. It logs connects, calls and closes, and its sources look at
// `open()` on each tick to learn whether they may go on.
class ScriptedTransport final : public ScriptedPeer, public ITransport {
public:
    ScriptedTransport(ScriptedMedia& media, std::string_view address, std::weak_ptr<ITransportHost> host)
        : ScriptedPeer(media)
        , _address(address)
        , _host(std::move(host))
    {
    }

    bool open() const { return _connected && !_destroyed; }
    std::shared_ptr<ITransportHost> host() const { return _host.lock(); }

    void call(std::string_view method, const List& arguments, Callback<const Value&>) override
    {
        // The reply callback is ignored, so the caller gets no result.
        log("call " + std::string(method) + " " + Value::list(arguments).toText());
    }

    std::shared_ptr<IStreamSource> createSource(std::weak_ptr<IStreamHost> host) override;

    void destroy() override
    {
        // A transport that has already ended by refusal or drop logs no close.
        if (!std::exchange(_destroyed, true))
            log("close " + _address);
    }

    void onDropped() override { end(_connected ? status::CONNECT_CLOSED : status::CONNECT_FAILED); }

private:
    void onCreated() override
    {
        log("connect " + _address);
        join(_address);
        // The attempt is already logged and the server joined, so a silent server can still drop
        // this transport, which then fails to connect.
        if (_server->_silent)
            return;
        afterDelay([this, refusal = _server->_refusal] {
            if (!refusal.empty())
                return end(refusal);
            _connected = true;
            host()->onConnected();
        });
    }

    void end(std::string_view code)
    {
        // Set before the host is told, so that `open()` is already false and a `destroy` from the
        // host logs nothing.
        _destroyed = true;
        host()->onDisconnected(statusInfo(code));
    }

    std::string _address;
    std::weak_ptr<ITransportHost> _host;
    bool _connected = false;
};

/// An RTMP stream when it has a transport, else a file.
class ScriptedSource final : public ScriptedTransfer, public IStreamSource {
public:
    ScriptedSource(ScriptedMedia& media, std::weak_ptr<IStreamHost> host, std::string address = {},
        std::weak_ptr<ScriptedTransport> transport = {})
        : ScriptedTransfer(media)
        , _host(std::move(host))
        , _address(std::move(address))
        , _transport(std::move(transport))
    {
    }

    std::shared_ptr<IStreamHost> host() const { return _host.lock(); }

    Kind kind() const override { return isFile() ? Kind::File : _clip && _clip->live ? Kind::Live : Kind::Recorded; }

    void play(std::string_view name, double startS) override
    {
        log("play " + std::string(name));
        // A file finds its server by its own URL, a stream by the address of its transport. This
        // must come before `request`, which reads the server.
        join(isFile() ? name : _address);
        moveTo(startS);
        request(name);
    }

    void seek(double targetS) override
    {
        log("seek " + numberText(targetS));
        // Taken out as it is read, so it refuses one seek only. The ticks stop, and the feed stays
        // where it was.
        if (const auto code = std::exchange(_server->_seekRefusal, {}); !code.empty()) {
            _ticks.cancel();
            return afterDelay([this, code] { host()->onSeekRefused(code); });
        }
        moveTo(targetS);
        // The ticks may have been cancelled at the end of the data, so a seek back has to start
        // them again.
        keepTicking();
    }

    void switchTo(std::string_view name) override
    {
        log("switch " + std::string(name));
        afterDelay([this, clip = _server->find(name)] {
            auto& pipeline = host()->pipeline();
            // At 7.3 s the lead gives 12.3 and the next keyframe is at 14. If the old encoding has
            // been sent only up to 13, the splice is made at 13, so that no gap is left.
            const double wantedS = pipeline.timeS() + SPLICE_LEAD_S;
            const double keyframeS = std::ceil(wantedS / KEYFRAME_INTERVAL_S) * KEYFRAME_INTERVAL_S;
            const double atS = std::min(keyframeS, _feed.nextS());
            if (isFile() || !clip || !_clip || !pipeline.splice(atS))
                return host()->onSwitchFailed();
            _clip = clip;
            // Takes the feed back to the splice, so that what was sent beyond it comes again in
            // the new encoding.
            moveTo(atS);
            keepTicking();
            host()->onSwitched(atS);
        });
    }

    void onPauseChanged() override
    {
        if (!isFile())
            log(host()->pipeline().paused() ? "pause" : "resume");
    }

    void onDataWanted() override { keepTicking(); }
    void destroy() override { stop(); }
    std::uint64_t bytesLoaded() const override { return isFile() ? bytesOf(_loadedS) : 0; }
    // The total is 1 until the clip is known, so that 0 bytes loaded do not equal it.
    std::uint64_t bytesTotal() const override { return !isFile() ? 0 : _clip ? bytesOf(_clip->durationS) : 1; }

    void onDropped() override
    {
        // A file that is wholly loaded no longer needs its link. A stream stops without a word,
        // because its transport reports the drop.
        if (isFile() && loaded())
            return;
        stop();
        if (isFile())
            host()->onFailed(status::PLAY_FAILED);
    }

    void onUnpublished()
    {
        // Only live streams depend on a publisher. The host is told that the data has ended, not
        // that playback failed.
        if (kind() != Kind::Live)
            return;
        stop();
        host()->onEndOfData();
    }

private:
    bool isFile() const { return _address.empty(); }

    void moveTo(double timeS)
    {
        _feed.moveTo(timeS);
        // The link's allowance starts again from the new position, so it must be read after the
        // feed has moved.
        _sentUntilS = _feed.nextS();
    }

    void onMissing() override { host()->onFailed(status::PLAY_STREAM_NOT_FOUND); }

    void onFound() override
    {
        _liveSince = Loop::current().now();
        host()->onStarted();
        if (!_clip->metaData.isNull())
            host()->onMessage(IMediaClient::ON_META_DATA, {metaDataOf(*_clip)}, NaN);
    }

    void onTick() override
    {
        const auto transport = _transport.lock();
        // Streams end with their transport: once it has closed, the next tick stops them.
        if (!isFile() && !(transport && transport->open()))
            return stop();

        auto& pipeline = host()->pipeline();
        if (!pipeline.dataEnded())
            send(pipeline);

        if (isFile() && !loaded() && silence() >= STALL_LIMIT)
            return onDropped();
        // Playing and pausing do not count as starving, so the clock starts again on each such
        // tick.
        if (!pipeline.filling() || pipeline.paused())
            _starvedSince = Loop::current().now();
        // Both conditions must have lasted. If the link falls silent at 20 s and the pipeline
        // begins to fill at 26, the connection drops at 36. Before playback has left zero, the
        // limit is 30 s.
        const auto starved = std::min(silence(), Loop::current().now() - _starvedSince);
        if (transport && starved >= (pipeline.timeS() > 0 ? SILENCE_LIMIT : SILENCE_LIMIT_AT_START))
            return transport->onDropped();
        // A file keeps ticking until it is wholly loaded, because a seek can reach the end of the
        // data before the download does.
        if (pipeline.dataEnded() && (loaded() || !isFile()))
            _ticks.cancel();
    }

    void send(Pipeline& pipeline)
    {
        const double beforeS = _feed.nextS();
        // Unused allowance is kept only up to one packet, so a full pipeline does not save up a
        // burst: at 5.0 with 0.2 s a tick, 5.8 becomes 5.1 + 0.2 = 5.3. On a slow link, fractions
        // still add up to a packet.
        _sentUntilS = std::min(_sentUntilS, beforeS + PACKET_S) + tickWorthS();
        if (_clip->live)
            _sentUntilS = std::min(_sentUntilS, LIVE_BACKLOG_S + Seconds(Loop::current().now() - _liveSince).count());
        // A file hands over all that is loaded at once. After a seek beyond that, it goes on from
        // the target at link speed.
        if (_feed.feed(pipeline, *_clip, isFile() ? std::max(_sentUntilS, _loadedS) : _sentUntilS))
            host()->onEndOfData();
        const auto bytes = bytesOf(_feed.nextS() - beforeS);
        // The time comes from the link, not the clock, so the meter sees the link's rate: 6250
        // bytes at 1000 kbps count as 0.05 s.
        host()->meter().record(bytes, Seconds(bytes / linkBytesPerSecond()));
    }

    std::weak_ptr<IStreamHost> _host;
    std::string _address;
    std::weak_ptr<ScriptedTransport> _transport;
    PacketFeed _feed;
    double _sentUntilS = 0;
    Milliseconds _liveSince{0};
    Milliseconds _starvedSince{0};
};

std::shared_ptr<IStreamSource> ScriptedTransport::createSource(std::weak_ptr<IStreamHost> host)
{
    return make<ScriptedSource>(_media, std::move(host), _address, weak(this));
}

// A sound that loads on its own ticks while any number of readers feed pipelines from what has
// arrived. Readers share ownership of the file and have their own ticks, since the file's stop
// once it is loaded.
class ScriptedSoundFile final : public ScriptedTransfer, public ISoundFile {
public:
    ScriptedSoundFile(ScriptedMedia& media, std::weak_ptr<ISoundFileHost> host)
        : ScriptedTransfer(media)
        , _host(std::move(host))
    {
    }

    void load(std::string_view url)
    {
        log("load " + std::string(url));
        join(url);
        request(url);
    }

    std::shared_ptr<IStreamSource> createSource(std::weak_ptr<IStreamHost> host) override
    {
        return make<Reader>(shared(this), std::move(host));
    }

    void destroy() override { stop(); }
    // A sound that has finished loading is stopped, so a server's drop no longer reaches it.
    void onDropped() override { onMissing(); }

private:
    class Reader final : public IStreamSource {
    public:
        Reader(std::shared_ptr<ScriptedSoundFile> file, std::weak_ptr<IStreamHost> host)
            : _file(std::move(file))
            , _host(std::move(host))
        {
        }

        Kind kind() const override { return Kind::File; }
        void play(std::string_view, double startS) override { seek(startS); }
        void switchTo(std::string_view) override { _host.lock()->onSwitchFailed(); }
        void destroy() override { _ticks.cancel(); }

        void seek(double targetS) override
        {
            _feed.moveTo(targetS);
            _ticks.repeat(TICK, {this, &Reader::onDataWanted});
            onDataWanted();
        }

        void onDataWanted() override
        {
            const auto host = _host.lock();
            // Nothing is fed until the clip is found; the ticks try again. The data ends only when
            // the feed is through and the download is complete.
            if (_file->_clip && _feed.feed(host->pipeline(), *_file->_clip, _file->_loadedS) && _file->loaded()) {
                _ticks.cancel();
                host->onEndOfData();
            }
        }

    private:
        std::shared_ptr<ScriptedSoundFile> _file;
        std::weak_ptr<IStreamHost> _host;
        PacketFeed _feed;
        Timeout _ticks;
    };

    void onFound() override
    {
        // Without a width, the feed pushes no video packets.
        _clip->width = 0;
        _host.lock()->onOpened();
    }

    void onMissing() override
    {
        stop();
        _host.lock()->onLoadFailed();
    }

    void onTick() override
    {
        if (loaded()) {
            // Stopped before the host is told, so neither a drop nor a stall can follow
            // `onLoaded`.
            stop();
            _host.lock()->onLoaded(bytesOf(_loadedS), _loadedS);
        } else if (silence() >= STALL_LIMIT) {
            // After 15 s without data the load fails just as if the file had been missing.
            onMissing();
        } else if (tickWorthS() > 0) {
            _host.lock()->onProgress(bytesOf(_loadedS), bytesOf(_clip->durationS), _loadedS);
        }
    }

    std::weak_ptr<ISoundFileHost> _host;
};

ScriptedServer& ScriptedServer::serves(std::string name, Clip clip)
{
    _clips[std::move(name)] = std::move(clip);
    return *this;
}

ScriptedServer& ScriptedServer::lacks(std::string name)
{
    // An empty entry is not the same as none: `find` stops at it. With "clip" served and "b/clip"
    // lacking, "a/b/clip" is missing while "c/clip" is found.
    _clips[std::move(name)].reset();
    return *this;
}

ScriptedServer& ScriptedServer::accepts()
{
    // An empty code means no refusal, and `refuses` also ends a silence.
    return refuses({});
}

ScriptedServer& ScriptedServer::refuses(std::string_view code)
{
    _refusal = code;
    _silent = false;
    return *this;
}

ScriptedServer& ScriptedServer::staysSilent()
{
    _silent = true;
    return *this;
}

ScriptedServer& ScriptedServer::answersAfter(Milliseconds delay)
{
    _delay = delay;
    return *this;
}

ScriptedServer& ScriptedServer::setLinkKbps(double kbps)
{
    _linkKbps = kbps;
    return *this;
}

ScriptedServer& ScriptedServer::stall()
{
    // Stops only the clip data. Answers and events still come after the delay.
    _stalled = true;
    return *this;
}

ScriptedServer& ScriptedServer::flow()
{
    _stalled = false;
    return *this;
}

ScriptedServer& ScriptedServer::refusesNextSeek(std::string_view code)
{
    _seekRefusal = code;
    return *this;
}

std::optional<Clip> ScriptedServer::find(std::string_view name) const
{
    // Drops the query, then tries ever shorter endings: "folder/clip?x=1" is looked up as
    // "folder/clip", "older/clip" and so on down to "clip". An entry with an empty name catches
    // whatever is left.
    name = name.substr(0, name.find('?'));
    for (;; name.remove_prefix(1)) {
        if (const auto entry = _clips.find(std::string(name)); entry != _clips.end())
            return entry->second;
        if (name.empty())
            return std::nullopt;
    }
}

template <class Peer, class Action>
void ScriptedServer::tell(Action action)
{
    // Reaches those peers of the wanted type that have joined and still exist. One destroyed
    // during the delay is passed over by `afterDelay`.
    for (const auto& entry : _peers) {
        if (const auto peer = std::dynamic_pointer_cast<Peer>(entry.lock()))
            peer->afterDelay([action, &peer = *peer] { action(peer); });
    }
}

void ScriptedServer::drop()
{
    tell<ScriptedPeer>([](auto& peer) { peer.onDropped(); });
}

void ScriptedServer::unpublish()
{
    tell<ScriptedSource>([](auto& source) { source.onUnpublished(); });
}

void ScriptedServer::call(std::string method, List arguments)
{
    tell<ScriptedTransport>([=, this](auto& transport) {
        // Checked on delivery, so a transport that is still connecting or has closed gets no call
        // and adds no answer.
        if (transport.open())
            _answers.push_back(transport.host()->onServerCall(method, arguments));
    });
}

void ScriptedServer::sendConnectionStatus(std::string_view code)
{
    tell<ScriptedTransport>([info = statusInfo(code)](auto& transport) { transport.host()->onServerStatus(info); });
}

void ScriptedServer::sendStreamStatus(std::string_view code)
{
    tell<ScriptedSource>([info = statusInfo(code)](auto& source) { source.host()->onServerStatus(info); });
}

void ScriptedServer::sendMessage(std::string name, List arguments)
{
    tell<ScriptedSource>([=](auto& source) { source.host()->onMessage(name, arguments, NaN); });
}

int ScriptedServer::openConnections() const
{
    return static_cast<int>(std::ranges::count_if(_peers, [](const auto& peer) {
        const auto transport = std::dynamic_pointer_cast<ScriptedTransport>(peer.lock());
        // Sources sit in the same list, but only transports count, and only between connecting and
        // ending.
        return transport && transport->open();
    }));
}

std::vector<double> ScriptedMedia::audibleVolumes() const
{
    std::vector<double> volumes;
    for (const auto& entry : _renderers) {
        if (const auto renderer = entry.lock(); renderer && renderer->audible())
            volumes.push_back(renderer->volume());
    }
    return volumes;
}

void ScriptedMedia::dropFrames(int count)
{
    for (const auto& entry : _renderers) {
        if (const auto renderer = entry.lock())
            renderer->dropFrames(count);
    }
}

std::shared_ptr<ITransport> ScriptedMedia::connect(
    std::string_view address, const List& arguments, std::weak_ptr<ITransportHost> host)
{
    // Upper case is accepted. An address without "://" is compared whole, so it is turned down
    // too, and the stored arguments stay as they were.
    const auto scheme = toLower(address.substr(0, address.find("://")));
    if (scheme != "rtmp" && scheme != "rtmpt" && scheme != "rtmpe" && scheme != "rtmpte")
        throw std::invalid_argument("not the address of a streaming server");
    _connectArguments = arguments;
    return make<ScriptedTransport>(*this, address, std::move(host));
}

std::shared_ptr<IStreamSource> ScriptedMedia::createFileSource(std::weak_ptr<IStreamHost> host)
{
    // Passing neither address nor transport is what makes the source a file.
    return make<ScriptedSource>(*this, std::move(host));
}

std::shared_ptr<ISoundFile> ScriptedMedia::openSound(std::string_view url, std::weak_ptr<ISoundFileHost> host)
{
    const auto file = make<ScriptedSoundFile>(*this, std::move(host));
    // The answer comes through the loop, so the host hears nothing before it has been given the
    // file.
    file->load(url);
    return file;
}

std::shared_ptr<IRenderer> ScriptedMedia::createRenderer()
{
    const auto renderer = make<ScriptedRenderer>();
    _renderers.push_back(renderer);
    return renderer;
}

} // namespace support
