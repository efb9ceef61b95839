#pragma once

#include "runtime/base/Replacement.h"
#include "runtime/base/Time.h"
#include "runtime/media/MediaBackend.h"
#include "runtime/media/StatusEvent.h"

#include <map>

namespace support {

class ScriptedPeer;
class ScriptedRenderer;

/// A programme that a scripted server offers.
struct Clip {
    double durationS = 60;
    /// A live clip has no end and no duration, and arrives no faster than it plays after its first ten seconds.
    bool live = false;
    /// Without a width it is sound only.
    int width = 640;
    int height = 360;
    double kbps = 800;
    /// Fields that go into its "onMetaData" beside, or in place of, the usual ones. Null sends no metadata at all.
    runtime::Value metaData;
    /// 0xRRGGBB, all over its pictures.
    std::uint32_t colour = 0x336699;
};

/// One server of a `ScriptedMedia`, for RTMP and for files alike. At first it accepts connections and has nothing to
/// play. Each answer takes its delay.
class ScriptedServer {
public:
    // What it has. A name matches the end of a stream name or URL without its query; the longest match holds.

    ScriptedServer& serves(Clip clip = {}) { return serves("", std::move(clip)); }
    ScriptedServer& serves(std::string name, Clip clip = {});
    /// Play.StreamNotFound, Play.Failed for a switch, or a sound's I/O error.
    ScriptedServer& lacks(std::string name = "");

    // How it behaves from now on.

    ScriptedServer& accepts();
    /// Connects end in that status, and files are not found.
    ScriptedServer& refuses(std::string_view code = runtime::status::CONNECT_FAILED);
    /// Answers no connect and no request for a file.
    ScriptedServer& staysSilent();
    /// 10 ms at first.
    ScriptedServer& answersAfter(runtime::Milliseconds delay);
    /// 20,000 at first. Below a clip's rate, playback runs dry again and again.
    ScriptedServer& setLinkKbps(double kbps);
    /// Sends no media until `flow`, so the buffer runs dry. As with real ones, an RTMP connection that then stays dry
    /// for 10 s is closed, and a download that stands for 15 s fails.
    ScriptedServer& stall();
    ScriptedServer& flow();
    /// With Seek.Failed or Seek.InvalidTime.
    ScriptedServer& refusesNextSeek(std::string_view code = runtime::status::SEEK_FAILED);

    // What it does now. All of these arrive on a later turn.

    /// Connections get Connect.Closed, and unfinished downloads fail.
    void drop();
    /// Live streams play out their buffer and stop.
    void unpublish();
    /// Calls the client of each connection, as in `call("onFCSubscribe", {statusInfo(code)})`.
    void call(std::string method, runtime::List arguments = {});
    void sendConnectionStatus(std::string_view code);
    void sendStreamStatus(std::string_view code);
    /// A data message to each stream's client.
    void sendMessage(std::string name, runtime::List arguments);

    int openConnections() const;
    /// What the clients returned from `call`.
    const runtime::List& answers() const { return _answers; }

private:
    friend class ScriptedPeer;
    friend class ScriptedTransport;
    friend class ScriptedTransfer;
    friend class ScriptedSource;

    std::optional<Clip> find(std::string_view name) const;
    template <class Peer, class Action>
    void tell(Action action);

    std::map<std::string, std::optional<Clip>> _clips;
    std::string _refusal;
    std::string _seekRefusal;
    bool _silent = false;
    bool _stalled = false;
    runtime::Milliseconds _delay = 10ms;
    double _linkKbps = 20'000;
    runtime::List _answers;
    std::vector<std::weak_ptr<ScriptedPeer>> _peers;
};

/// Streaming servers, files, decoders and the sound device on virtual time. Declare it after the clock and before
/// whatever plays. Connections, streams and sounds are the real classes, so they say what they would really say.
///
///     media.server("cdn1").refuses();
///     media.server("cdn2").serves({.durationS = 30});
///     media.server("rtmp://cdn2:1935/").staysSilent();
class ScriptedMedia final : private runtime::MediaBackend {
public:
    /// The server of the addresses and URLs that contain this text; the longest text that matches holds. Where none
    /// does, connects fail and files are not found.
    ScriptedServer& server(const std::string& part = "") { return _servers[part]; }

    /// What the servers were asked: "connect ADDRESS", "call METHOD ARGUMENT", "close ADDRESS", "play NAME",
    /// "switch NAME", "seek 30", "pause", "resume", "load URL" (a sound).
    const std::vector<std::string>& requests() const { return _requests; }
    std::vector<std::string> takeRequests() { return std::exchange(_requests, {}); }
    /// The extra arguments of the latest connect.
    const runtime::List& connectArguments() const { return _connectArguments; }

    /// The volume of each stream and sound channel that can be heard at this moment.
    std::vector<double> audibleVolumes() const;
    /// Each stream that shows pictures drops that many.
    void dropFrames(int count);
    /// The one made last; null once its stream is closed.
    std::shared_ptr<ScriptedRenderer> renderer() const { return _renderers.at(_renderers.size() - 1).lock(); }

private:
    friend class ScriptedPeer;

    std::shared_ptr<runtime::ITransport> connect(
        std::string_view address, const runtime::List& arguments, std::weak_ptr<runtime::ITransportHost> host) override;
    std::shared_ptr<runtime::IStreamSource> createFileSource(std::weak_ptr<runtime::IStreamHost> host) override;
    std::shared_ptr<runtime::ISoundFile> openSound(
        std::string_view url, std::weak_ptr<runtime::ISoundFileHost> host) override;
    std::shared_ptr<runtime::IRenderer> createRenderer() override;

    runtime::Replacement<MediaBackend> _installed{*this};
    std::map<std::string, ScriptedServer> _servers;
    ScriptedServer _nobody = ScriptedServer().refuses();
    std::vector<std::string> _requests;
    runtime::List _connectArguments;
    std::vector<std::weak_ptr<ScriptedRenderer>> _renderers;
};

} // namespace support
