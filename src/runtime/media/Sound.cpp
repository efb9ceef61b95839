#include "runtime/media/Sound.h"

#include "runtime/media/MediaBackend.h"
#include "runtime/media/Playback.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/pipeline/Pipeline.h"

#include <algorithm>

namespace runtime {

SoundChannel::SoundChannel(std::shared_ptr<Sound> sound)
    : _sound(std::move(sound))
{
}

SoundChannel::~SoundChannel()
{
    if (_playback)
        _playback->close();
}

std::vector<std::weak_ptr<SoundChannel>>& SoundChannel::playing()
{
    static std::vector<std::weak_ptr<SoundChannel>> channels;
    std::erase_if(channels, [](const auto& channel) { return channel.expired(); });
    return channels;
}

void SoundChannel::start(double startMs, double volume)
{
    _playback = make<Playback>(
        Callback<const Value&>(this, &SoundChannel::onStatus), Callback<std::string_view, const List&>());
    setVolume(volume);
    _playback->start(_sound->_file->createSource(_playback), {}, startMs / 1000);
    playing().push_back(weak(this));
}

void SoundChannel::stopAll()
{
    for (const auto& channel : std::exchange(playing(), {}))
        channel.lock()->stop();
}

void SoundChannel::stop()
{
    _playback->close();
    std::erase_if(playing(), [this](const auto& channel) { return channel.lock().get() == this; });
}

double SoundChannel::positionMs() const
{
    return _playback->pipeline().timeS() * 1000;
}

double SoundChannel::volume() const
{
    return _playback->pipeline().volume();
}

void SoundChannel::setVolume(double volume)
{
    _playback->pipeline().setVolume(volume);
}

void SoundChannel::onStatus(const Value& info)
{
    const auto code = info["code"].toText();
    if (code == status::PLAY_STOP) {
        stop();
        dispatchEvent(Event(SOUND_COMPLETE));
    } else if (code == status::PLAY_FAILED) {
        _sound->onLoadFailed();
    } else if (code == status::BUFFER_EMPTY || (code == status::BUFFER_FULL && _ranDry)) {
        _ranDry = code == status::BUFFER_EMPTY;
        _playback->setBufferTime(_sound->_bufferTimeS);
        // A download that has stalled brings no report of its own that would show the wait.
        _sound->reportProgress();
    }
}

bool SoundChannel::waitsForData() const
{
    return _ranDry || (_playback->pipeline().filling() && positionMs() >= _sound->lengthMs());
}

Sound::~Sound()
{
    close();
}

void Sound::load(std::string_view url, double bufferTimeMs)
{
    if (_file)
        throw std::logic_error("a sound loads only once");
    _state = State::Loading;
    _bufferTimeS = bufferTimeMs / 1000;
    _file = MediaBackend::current().openSound(url, std::shared_ptr<ISoundFileHost>(shared(this), this));
}

void Sound::close()
{
    if (!_file)
        return;
    _state = State::Closed;
    _file->destroy();
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, double volume)
{
    if (!_file)
        return nullptr;
    auto channel = make<SoundChannel>(shared(this));
    channel->start(startMs, volume);
    return channel;
}

bool Sound::isBuffering() const
{
    const auto waitsForThis = [this](const std::weak_ptr<SoundChannel>& entry) {
        const auto channel = entry.lock();
        return channel->_sound.get() == this && channel->waitsForData();
    };
    return _state == State::Loading
        && (_lengthS < _bufferTimeS || std::ranges::any_of(SoundChannel::playing(), waitsForThis));
}

void Sound::onOpened()
{
    dispatchEvent(Event(OPEN));
}

void Sound::onProgress(std::uint64_t bytesLoaded, std::uint64_t bytesTotal, double lengthS)
{
    _bytesLoaded = bytesLoaded;
    _bytesTotal = bytesTotal;
    _lengthS = lengthS;
    reportProgress();
}

void Sound::reportProgress()
{
    if (_state == State::Loading)
        dispatchEvent(Event(PROGRESS));
}

void Sound::onLoaded(std::uint64_t bytesTotal, double lengthS)
{
    const auto keepAlive = shared(this);
    _state = State::Loaded;
    _bytesLoaded = _bytesTotal = bytesTotal;
    _lengthS = lengthS;
    dispatchEvent(Event(PROGRESS));
    if (_state == State::Loaded)
        dispatchEvent(Event(Event::COMPLETE));
}

void Sound::onLoadFailed()
{
    if (_state == State::Closed)
        return;
    close();
    dispatchEvent(ErrorEvent(IO_ERROR, "The sound could not be loaded"));
}

} // namespace runtime
