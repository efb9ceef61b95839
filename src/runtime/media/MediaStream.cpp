#include "runtime/media/MediaStream.h"

#include "runtime/media/MediaConnection.h"
#include "runtime/media/Playback.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/pipeline/Pipeline.h"

namespace runtime {

MediaStream::MediaStream(std::shared_ptr<MediaConnection> connection)
    : _connection(std::move(connection))
{
    if (!_connection || !_connection->connected())
        throw std::invalid_argument("a stream needs a connection that is connected");
}

MediaStream::~MediaStream()
{
    if (_playback)
        _playback->close();
}

void MediaStream::onCreated()
{
    const auto onStatus = [this](const Value& info) { dispatchEvent(StatusEvent(info)); };
    const auto onMessage = [this](std::string_view name, const List& arguments) {
        invokeClient(_client, name, arguments, *this);
    };
    _playback = make<Playback>(
        Callback<const Value&>(this, onStatus), Callback<std::string_view, const List&>(this, onMessage));
}

void MediaStream::play(std::string_view name)
{
    start(name, 0);
}

void MediaStream::play2(const PlayOptions& options)
{
    if (!options.streamName)
        _playback->onSwitchFailed();
    else if (options.transition == PlayOptions::Transition::Reset)
        start(*options.streamName, options.start);
    else
        _playback->switchTo(*options.streamName);
}

void MediaStream::start(std::string_view name, double startS)
{
    _playback->close();
    auto source = _connection->connected() ? _connection->_transport->createSource(_playback) : nullptr;
    _playback->start(std::move(source), name, startS);
}

void MediaStream::pause()
{
    _playback->setPaused(true);
}

void MediaStream::resume()
{
    _playback->setPaused(false);
}

void MediaStream::seek(double timeS)
{
    _playback->seek(timeS);
}

void MediaStream::close()
{
    _playback->close();
}

double MediaStream::time() const
{
    return _playback->pipeline().timeS();
}

double MediaStream::duration() const
{
    return _playback->durationS();
}

double MediaStream::bufferLength() const
{
    return _playback->pipeline().bufferLengthS();
}

double MediaStream::bufferTime() const
{
    return _playback->pipeline().bufferTimeS();
}

void MediaStream::setBufferTime(double seconds)
{
    _playback->setBufferTime(seconds);
}

std::uint64_t MediaStream::bytesLoaded() const
{
    return _playback->bytesLoaded();
}

std::uint64_t MediaStream::bytesTotal() const
{
    return _playback->bytesTotal();
}

double MediaStream::currentFPS() const
{
    return _playback->pipeline().framesPerSecond();
}

StreamInfo MediaStream::info() const
{
    auto info = _playback->pipeline().info();
    info.currentBytesPerSecond = _playback->meter().currentBytesPerSecond();
    info.maxBytesPerSecond = _playback->meter().maxBytesPerSecond();
    return info;
}

void MediaStream::setSoundVolume(double volume)
{
    _playback->pipeline().setVolume(volume);
}

std::shared_ptr<PictureSource> MediaStream::pictures() const
{
    return _playback->pipeline().pictures();
}

} // namespace runtime
