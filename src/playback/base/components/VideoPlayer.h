#pragma once

#include "playback/base/components/IVideoDisplay.h"
#include "runtime/base/Number.h"

namespace runtime {
class Container;
class MediaStream;
} // namespace runtime

namespace playback {

/// Owns one video display, and puts it into the base player's video holder. It is not used after `destroy`.
class VideoPlayer final : public runtime::Object {
public:
    VideoPlayer(std::shared_ptr<IVideoDisplay> videoDisplay, std::weak_ptr<runtime::Container> videoHolder);

    const std::shared_ptr<IVideoDisplay>& videoDisplay() const { return _videoDisplay; }
    /// NaN before the first `setSize`.
    double videoWidth() const { return _videoWidth; }
    double videoHeight() const { return _videoHeight; }
    bool visible() const;
    void setVisible(bool visible);

    /// Shows the stream on top of whatever else the holder has.
    void play(const runtime::MediaStream& stream);
    void setPosition(double x, double y);
    void setSize(double width, double height);
    void updateVideoAspectRatio(double width, double height);
    void destroy();

private:
    std::shared_ptr<IVideoDisplay> _videoDisplay;
    std::weak_ptr<runtime::Container> _videoHolder;
    double _videoWidth = runtime::NaN;
    double _videoHeight = runtime::NaN;
};

} // namespace playback
