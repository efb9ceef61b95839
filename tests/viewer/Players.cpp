#include "viewer/Players.h"

#include "runtime/media/MediaConnection.h"
#include "runtime/media/MediaStream.h"
#include "runtime/media/Sound.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/adaptive/AdaptivePlayer.h"
#include "runtime/media/adaptive/Manifest.h"
#include "runtime/media/adaptive/MediaElement.h"
#include "runtime/media/adaptive/MediaFactory.h"
#include "runtime/media/adaptive/MediaResource.h"

#include <array>

using namespace runtime;

namespace viewer {

namespace {

using Say = Callback<std::string_view>;

std::string withoutPrefix(const std::string& code)
{
    return code.substr(code.find('.') + 1);
}

class StreamPlayer final : public Player, public IMediaClient {
public:
    explicit StreamPlayer(Say say)
        : _say(std::move(say))
    {
    }

    void start(const std::string& url, const std::string& streamName) override
    {
        const bool serverless = url.starts_with("http");
        _name = serverless ? url : streamName;
        _connection->addEventListener(StatusEvent::STATUS, {this, &StreamPlayer::onStatus});
        _connection->connect(serverless ? std::nullopt : std::optional(url));
    }

    void obey(std::string_view command, const std::string& argument) override
    {
        if (!_stream)
            return;
        if (command == "pause")
            _stream->pause();
        else if (command == "resume")
            _stream->resume();
        else if (command == "seek")
            _stream->seek(parseNumber(argument));
        else if (command == "volume")
            _stream->setSoundVolume(parseNumber(argument));
        else if (command == "buffer")
            _stream->setBufferTime(parseNumber(argument));
        else if (command == "switch")
            _stream->play2({.streamName = argument});
        else if (command == "reset")
            _stream->play2({.streamName = argument, .transition = PlayOptions::Transition::Reset});
        else if (command == "close")
            _stream->close();
    }

    double timeS() const override { return _stream ? _stream->time() : 0; }
    double droppedFrames() const override { return _stream ? _stream->info().droppedFrames : 0; }
    std::shared_ptr<PictureSource> pictures() const override { return _stream ? _stream->pictures() : nullptr; }

    Value invoke(std::string_view name, const List& arguments) override
    {
        const bool isStatus = name == ON_PLAY_STATUS && !arguments.empty();
        _say(isStatus ? withoutPrefix(arguments.front()["code"].toText()) : std::string(name));
        return {};
    }

private:
    void onStatus(const StatusEvent& event)
    {
        if (event.code() == status::CONNECT_SUCCESS) {
            _stream = make<MediaStream>(_connection);
            _stream->addEventListener(StatusEvent::STATUS, {this, &StreamPlayer::onStatus});
            _stream->setClient(weak(this));
            _stream->setBufferTime(1);
            _stream->play(_name);
        }
        _say(withoutPrefix(event.code()));
    }

    Say _say;
    std::string _name;
    std::shared_ptr<MediaConnection> _connection = make<MediaConnection>();
    std::shared_ptr<MediaStream> _stream;
};

class SoundPlayer final : public Player {
public:
    explicit SoundPlayer(Say say)
        : _say(std::move(say))
    {
    }

    void start(const std::string& url, const std::string&) override
    {
        for (const auto type : {Sound::OPEN, Event::COMPLETE, Sound::IO_ERROR})
            _sound->addEventListener(type, {this, &SoundPlayer::onEvent});
        _sound->load(url);
        playFrom(0);
    }

    void obey(std::string_view command, const std::string& argument) override
    {
        if (command == "pause" || command == "close")
            _channel->stop();
        else if (command == "resume")
            playFrom(timeS());
        else if (command == "seek")
            playFrom(parseNumber(argument));
        else if (command == "volume")
            _channel->setVolume(parseNumber(argument));
    }

    double timeS() const override { return _channel->positionMs() / 1000; }

private:
    void playFrom(double timeS)
    {
        _channel = _sound->play(timeS * 1000, _channel ? _channel->volume() : 1);
        _channel->addEventListener(SoundChannel::SOUND_COMPLETE, {this, &SoundPlayer::onEvent});
    }

    void onEvent(const Event& event) { _say(event.type()); }

    Say _say;
    std::shared_ptr<Sound> _sound = make<Sound>();
    std::shared_ptr<SoundChannel> _channel;
};

class ManifestPlayer final : public Player {
public:
    explicit ManifestPlayer(Say say)
        : _say(std::move(say))
    {
    }

    void start(const std::string& url, const std::string&) override
    {
        using Change = AdaptivePlayerEvent;
        _player->addEventListener(Change::STATE_CHANGE, {this, &ManifestPlayer::onState});
        _player->addEventListener(
            Change::SEEKING_CHANGE, {this, [this] { _say(_player->seeking() ? "seeking" : "seeked"); }});
        _player->addEventListener(Change::SWITCHING_CHANGE, {this, &ManifestPlayer::onSwitching});
        for (const auto type :
            {Change::COMPLETE, Change::LIVE_STALL, Change::LIVE_RESUME, MediaErrorEvent::MEDIA_ERROR})
            _player->addEventListener(type, {this, [this](const Event& event) { _say(event.type()); }});
        _player->setAutoPlay(true);
        _player->setMedia(make<MediaElement>(std::make_shared<MediaResource>(url), std::make_shared<ManifestLoader>()));
    }

    void obey(std::string_view command, const std::string& argument) override
    {
        if (command == "pause")
            _player->pause();
        else if (command == "resume")
            _player->play();
        else if (command == "seek")
            _player->seek(parseNumber(argument));
        else if (command == "volume")
            _player->setVolume(parseNumber(argument));
        else if (command == "buffer")
            _player->setBufferTime(parseNumber(argument));
        else if (command == "cap")
            _player->setMaxAllowedIndex(toInt32(parseNumber(argument)));
        else if (command == "close")
            _player->setMedia(nullptr);
    }

    double timeS() const override { return _player->currentTime(); }
    double droppedFrames() const override { return stream() ? stream()->info().droppedFrames : 0; }
    std::shared_ptr<PictureSource> pictures() const override { return stream() ? stream()->pictures() : nullptr; }

private:
    std::shared_ptr<AdaptiveStream> stream() const { return _player->media() ? _player->media()->stream() : nullptr; }

    void onState()
    {
        static constexpr std::array NAMES = {
            "uninitialized", "loading", "ready", "buffering", "playing", "paused", "error"};
        _say(NAMES.at(static_cast<std::size_t>(_player->state())));
    }

    void onSwitching()
    {
        _say(_player->switching() ? "switching" : "switched " + std::to_string(_player->currentIndex()));
    }

    Say _say;
    std::shared_ptr<AdaptivePlayer> _player = make<AdaptivePlayer>();
};

} // namespace

std::shared_ptr<Player> createPlayer(std::string_view url, Say say)
{
    const auto path = url.substr(0, url.find('?'));
    if (path.ends_with(".f4m"))
        return make<ManifestPlayer>(std::move(say));
    if (path.ends_with(".mp3"))
        return make<SoundPlayer>(std::move(say));
    return make<StreamPlayer>(std::move(say));
}

} // namespace viewer
