/*
 * Puts a display into the holder and forwards placement, size and visibility to it. The size is
 * also remembered here, because play needs it to create the display for a stream.
 */
#include "playback/base/components/VideoPlayer.h"

#include "runtime/display/Container.h"
#include "runtime/media/MediaStream.h"

namespace playback {

VideoPlayer::VideoPlayer(std::shared_ptr<IVideoDisplay> videoDisplay, std::weak_ptr<runtime::Container> videoHolder)
    : _videoDisplay(std::move(videoDisplay))
    , _videoHolder(std::move(videoHolder))
{
}

bool VideoPlayer::visible() const
{
    return _videoDisplay->displayObject()->visible();
}

void VideoPlayer::setVisible(bool visible)
{
    _videoDisplay->displayObject()->setVisible(visible);
}

void VideoPlayer::play(const runtime::MediaStream& stream)
{
    // A holder that has gone is skipped, and the display is still created.
    if (const auto holder = _videoHolder.lock())
        holder->addChild(_videoDisplay->displayObject());
    _videoDisplay->create(stream.pictures(), _videoWidth, _videoHeight);
}

void VideoPlayer::setPosition(double x, double y)
{
    _videoDisplay->setPosition(x, y);
}

void VideoPlayer::setSize(double width, double height)
{
    // Stored as well as forwarded, so that a later play creates the display at this size. Without
    // an earlier setSize, play passes NaN for both.
    _videoWidth = width;
    _videoHeight = height;
    _videoDisplay->resize(width, height);
}

void VideoPlayer::updateVideoAspectRatio(double width, double height)
{
    _videoDisplay->updateVideoAspectRatio(width, height);
}

void VideoPlayer::destroy()
{
    if (_videoDisplay)
        _videoDisplay->displayObject()->removeFromParent();
    runtime::release(_videoDisplay);
}

} // namespace playback
