#pragma once

#include "playback/base/components/MediaController.h"

namespace playback {

/// The place of the playback component in the player's sprite, with all that each new component is told.
class ComponentSlot {
public:
    /// Adds the video holder to the sprite.
    explicit ComponentSlot(const std::shared_ptr<runtime::Container>& sprite);

    MediaController& mediaController() const { return *_mediaController; }

    /// Null while the slot is empty.
    std::shared_ptr<IMediaPlaybackComponent> component() const { return _component; }
    /// Replaces the component with one for the container that was validated last, or with none.
    void renew();
    void clear();

    const runtime::Rectangle& box() const { return _box; }
    void setPosition(double x, double y);
    void setSize(double width, double height);
    /// Has a paused picture drawn again, by moving it a pixel and back.
    void nudge();

    const PauseList& pauseAt() const { return _pauseAt; }
    void setPauseAt(PauseList pauseAt);

    void destroy();

private:
    std::weak_ptr<runtime::Container> _sprite;
    std::shared_ptr<runtime::Container> _videoHolder;
    std::shared_ptr<MediaController> _mediaController;
    std::shared_ptr<IMediaPlaybackComponent> _component;
    runtime::Rectangle _box{0, 0, 640, 360};
    PauseList _pauseAt;
    bool _policyFilePending = true;
};

} // namespace playback
