#pragma once

#include "core/EventHandler.h"
#include "player/context/ComponentMediator.h"

namespace runtime {
class FullScreenEvent;
class KeyEvent;
class Sprite;
class Stage;
} // namespace runtime

namespace player {

class AccessibleComponentEvent;
class ExternalFocusControl;
class KeyboardControl;
class PlayerMediator;
class RequestFocusEvent;
class ScreenReader;
class ScreenReaderAlertEvent;
class ScreenReaderControl;
class ToolTip;
class ToolTipControl;
class ToolTipEvent;

/// Those that are left null are made by the mediator, which destroys them all.
struct AccessibilityCollaborators {
    std::shared_ptr<ExternalFocusControl> externalFocusControl;
    std::shared_ptr<KeyboardControl> keyboardControl;
    std::shared_ptr<ScreenReader> screenReader;
    std::shared_ptr<ScreenReaderControl> screenReaderControl;
    std::shared_ptr<ToolTip> toolTip;
    std::shared_ptr<ToolTipControl> toolTipControl;
};

/// The switchboard between the controls and the focus ring, the screen reader and the tooltip. It takes
/// the Tab key from the runtime. Start it before any control registers, since the bus keeps no events.
class AccessibilityMediator final : public ComponentMediator {
public:
    static constexpr std::string_view COMPONENT_NAME = "Vantor.accessibility";

    /// The target is the layer for tooltips.
    AccessibilityMediator(std::shared_ptr<ApplicationContext> context, std::shared_ptr<runtime::Sprite> target,
        const std::shared_ptr<runtime::Stage>& stage, const AccessibilityCollaborators& collaborators = {});

    void start() override;
    void destroy() override;
    std::string componentName() const override { return std::string(COMPONENT_NAME); }

protected:
    void onResize() override;

private:
    std::vector<std::pair<std::string_view, runtime::Listener>> busListeners();
    void listenToStage();

    void onRegisterAccessibleComponent(const AccessibleComponentEvent& event);
    void onDeregesiterAccessibleComponent(const AccessibleComponentEvent& event);
    void onAccessibleComponentUpdate(const AccessibleComponentEvent& event);
    void handleFocusOnLast() { _presumeShiftIsDown = true; }
    void handleFocusBeforeFlash() { _presumeShiftIsDown = false; }
    void onScreenReaderAlert(const ScreenReaderAlertEvent& event);
    void onRequestFocus(const RequestFocusEvent& event);
    void onKeyboardRequestFocus(const RequestFocusEvent& event);
    void onFullScreenChange(const runtime::FullScreenEvent& event);
    void onShowToolTip(const ToolTipEvent& event);
    void onHideToolTip();
    void onKeyFocusChange(runtime::Event& event);
    void onKeyDown(const runtime::KeyEvent& event);
    void onKeyUp(const runtime::KeyEvent& event);
    void onSpace(const runtime::KeyEvent& event);
    void notePress(const runtime::KeyEvent& event);
    void stopStrayRelease(runtime::KeyEvent& event);

    std::shared_ptr<runtime::Sprite> _target;
    std::weak_ptr<runtime::Stage> _stage;
    std::shared_ptr<ExternalFocusControl> _externalFocusControl;
    std::shared_ptr<KeyboardControl> _keyboardControl;
    std::shared_ptr<ScreenReader> _screenReader;
    std::shared_ptr<ScreenReaderControl> _screenReaderControl;
    std::shared_ptr<ToolTip> _toolTip;
    std::shared_ptr<ToolTipControl> _toolTipControl;
    std::weak_ptr<PlayerMediator> _mediaPlayer;
    core::EventHandler _listeners;
    core::EventHandler _ringListeners;
    /// The focus came in backwards, so Shift went down outside the player, unseen.
    bool _presumeShiftIsDown = false;
    /// Where Space or Enter went down, until it comes up.
    std::weak_ptr<runtime::EventDispatcher> _pressedOn;
};

} // namespace player
