#pragma once

#include "runtime/base/Event.h"
#include "runtime/base/Value.h"

namespace player {

struct Playlist;
struct PlaylistItemInfo;

/// On the bus: asks for an item in the context menu, or says that it was chosen.
class VantorContextMenuEvent final : public runtime::Event {
public:
    static constexpr std::string_view ADD = "ContextMenuEvent_ADD";
    static constexpr std::string_view CLICK = "ContextMenuEvent_CLICK";

    VantorContextMenuEvent(std::string_view type, std::string id);

    /// The item's caption.
    std::string id;
};

/// On the bus: the turning points of playback.
class PlayerEvent final : public runtime::Event {
public:
    static constexpr std::string_view ENDED = "playerEvent.ended";
    static constexpr std::string_view RESET = "playerEvent.reset";
    static constexpr std::string_view PLAY_REQUESTED = "playerEvent.requested";
    static constexpr std::string_view PLAYBACK_UNRELIABLE = "playerEvent.unreliable";

    explicit PlayerEvent(std::string_view type, runtime::Value data = nullptr);

    const runtime::Value data;
};

/// On the bus: the viewer wants to seek.
class SeekRequestEvent final : public runtime::Event {
public:
    static constexpr std::string_view SEEK = "SeekRequestEvent_SEEK";

    explicit SeekRequestEvent(double seekTime);

    /// Seconds.
    const double seekTime;
};

/// On a view, when it commits a change of visibility.
class VisibilityEvent final : public runtime::Event {
public:
    static constexpr std::string_view SHOW = "show";
    static constexpr std::string_view HIDE = "hide";

    explicit VisibilityEvent(std::string_view type);
};

/// On a view, when it commits a change of size.
class ResizeEvent final : public runtime::Event {
public:
    static constexpr std::string_view RESIZE = "resize";

    ResizeEvent(std::string_view type, double oldWidth, double oldHeight);

    /// The node's measured size at the commit.
    const double oldWidth;
    const double oldHeight;
};

/// On a view, when it commits a change of position.
class MoveEvent final : public runtime::Event {
public:
    static constexpr std::string_view MOVE = "move";

    MoveEvent(std::string_view type, double oldX, double oldY);

    const double oldX;
    const double oldY;
};

/// On the bus: the viewer wants to cast an item.
class ChromeCastEvent final : public runtime::Event {
public:
    static constexpr std::string_view CAST = "ChromeCastEvent_CAST";

    explicit ChromeCastEvent(std::shared_ptr<PlaylistItemInfo> item);

    const std::shared_ptr<PlaylistItemInfo> item;
};

/// What the viewer asks of the volume. It bubbles to the control bar and goes on to the bus.
class VolumeEvent final : public runtime::Event {
public:
    static constexpr std::string_view MUTE = "volume.mute";
    static constexpr std::string_view UNMUTE = "volume.unmute";
    static constexpr std::string_view CHANGE = "volume.change";

    explicit VolumeEvent(std::string_view type, double level = 0);

    /// From 0 to 1.
    const double level;
};

/// On the bus: what the volume now is.
class PlayerVolumeEvent final : public runtime::Event {
public:
    static constexpr std::string_view VOLUME_CHANGE = "PlayerVolumeEvent_VOLUME_CHANGE";

    PlayerVolumeEvent(std::string_view type, double level, bool isMuted);

    /// From 0 to 1.
    const double level;
    const bool isMuted;
};

/// Caught on the stage: the target is in use, or no longer. The shell raises `ALL_INACTIVE` as a plain event.
class UIEvent final : public runtime::Event {
public:
    static constexpr std::string_view COMPONENT_ACTIVE = "uiEvent.componentActive";
    static constexpr std::string_view COMPONENT_INACTIVE = "uiEvent.componentInactive";
    static constexpr std::string_view ALL_INACTIVE = "uiEvent.ALL_INACTIVE";

    explicit UIEvent(std::string_view type, runtime::Bubbles bubbles = runtime::Bubbles::No);
};

/// On the bus: a request of the control bar. `REQUEST_FULLSCREEN_EXIT` may also come as a plain event.
class ControlBarEvent final : public runtime::Event {
public:
    static constexpr std::string_view REQUEST_FULLSCREEN_TOGGLE = "toggleFullScreen";
    static constexpr std::string_view REQUEST_FULLSCREEN_EXIT = "exitFullScreen";
    static constexpr std::string_view TOGGLE_SUBTITLES_ON = "toggleSubtitlesOn";
    static constexpr std::string_view TOGGLE_SUBTITLES_OFF = "toggleSubtitlesOff";

    explicit ControlBarEvent(std::string_view type, runtime::Bubbles bubbles = runtime::Bubbles::Yes);
};

/// On the bus: the padlock was pressed, or a guidance form has closed.
class GuidanceEvent final : public runtime::Event {
public:
    static constexpr std::string_view LOCK = "lock";
    static constexpr std::string_view UNLOCK = "unlock";
    static constexpr std::string_view CLOSED = "closed";

    explicit GuidanceEvent(std::string_view type);

    /// Guidance has not been passed.
    bool locked = false;
    bool success = false;
};

/// On the state calculator.
class PlaylistEvent final : public runtime::Event {
public:
    static constexpr std::string_view PLAYLIST_LOADED = "PlayListEvent.PLAYLIST_LOADED";
    static constexpr std::string_view PLAYLIST_ENDED = "PlayListEvent.PLAYLIST_ENDDED";

    explicit PlaylistEvent(std::string_view type, std::shared_ptr<Playlist> playlist = nullptr);

    /// Only with `PLAYLIST_LOADED`.
    const std::shared_ptr<Playlist> playlist;
};

} // namespace player
