#pragma once

#include "core/EventHandler.h"
#include "player/context/ComponentMediator.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class FullScreenEvent;
class KeyEvent;
class PointerEvent;
class Stage;
} // namespace runtime

namespace player {

class ClickHandler;

/// Turns input on the stage into interface activity, runs full screen, reports touch scrolling to the host
/// and keeps the display information current.
class StageMediator final : public ComponentMediator {
public:
    static constexpr auto FULL_SCREEN_KEYS_ACTIVE_TIMEOUT = 4000ms;
    /// The views follow a smaller change of width at once, so that they keep up with a dragged edge.
    static constexpr double PERCENT_CHANGE_INSTANT = 0.1;

    /// The display information for the stage as it is now.
    static DisplayInfoVO measure(const runtime::Stage& stage, bool forceFullScreen);

    StageMediator(std::weak_ptr<runtime::Stage> stage, std::shared_ptr<ApplicationContext> context,
        std::shared_ptr<ClickHandler> clickHandler);

    void start() override;
    void destroy() override;

private:
    /// The tap that brings the controls up must not also send them away.
    static constexpr auto CLICK_DELAY = 500ms;
    static constexpr auto TOGGLE_GUARD = 500ms;
    /// How long the window is given to resize after a change of display state.
    static constexpr auto RESIZE_WAIT = 250ms;

    void bind() override;
    void onExternalPropertiesChange() override;
    void onUIOptionsChange() override;
    void onPlayerState(const std::string& state);
    std::vector<std::pair<std::string_view, runtime::Listener>> busListeners();

    void onPointerMove(const runtime::PointerEvent& event);
    void onClick();
    void onKeyDown(const runtime::KeyEvent& event);
    void onFocusFromHost();
    void applySizeShortcut(const runtime::KeyEvent& event);
    bool focusForbidsFading() const;
    void stayActiveFor(runtime::Milliseconds timeout);
    void startActivity();
    void mouseMoveFinished();
    void raiseOnStage(runtime::Event&& event);

    void arrangeTouchListeners();
    void onTouchBegin(const runtime::PointerEvent& event);
    void onTouchEnd(const runtime::PointerEvent& event);

    void setDisplayInfo();
    void onFullScreenChange(const runtime::FullScreenEvent& event);
    void makeUpForResize();
    void onDoubleClick();
    /// False when the last toggle was too recent.
    bool toggleFullScreen();
    void exitFullScreen();
    bool isFullScreen() const;

    std::weak_ptr<runtime::Stage> _stage;
    core::EventHandler _listeners;
    std::shared_ptr<ClickHandler> _clickHandler;
    core::EventHandler _clickListeners;

    runtime::Milliseconds _timeout{0};
    runtime::Timeout _activityTimeout;
    runtime::Timeout _clickDelay;
    bool _mouseIsBeingMoved = false;
    /// The host has made the interface inactive since activity last started here.
    bool _overruled = false;
    bool _isTabbing = false;
    bool _isClickAllowed = false;
    runtime::Milliseconds _lastToggleTime{0};
    runtime::Timeout _resizeWait;

    bool _touchScrollEnabled = false;
    bool _isTouchScreen = false;
    /// Where the finger last was, while it is down.
    std::optional<double> _touchY;
};

} // namespace player
