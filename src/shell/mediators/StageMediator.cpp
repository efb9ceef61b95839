/*
 * Arranges the shared stage according to what the player reports, and filters or times the user's
 * touches on it. A loaded playlist settles whether the content is audio, and that answer is kept
 * because the later "playing" event needs it to decide on full screen. Stage listeners are added
 * in `onCreated`, except the orientation listener, which exists only while a landscape lock has to
 * wait. The soft keyboard's area is passed on to the player as a record.
 */
#include "shell/mediators/StageMediator.h"

#include "bridge/SoftKeyboardWrapperEvent.h"
#include "runtime/display/Stage.h"
#include "shell/mediators/PlayerProtocol.h"
#include "shell/utils/ApplicationDefaults.h"

namespace shell {

using bridge::SoftKeyboardWrapperEvent;
using runtime::AspectRatio;
using runtime::DisplayState;
using runtime::Orientation;
using runtime::OrientationEvent;
using runtime::PointerEvent;
using runtime::StageEvent;

namespace {

// The move listener has to run before the player's, since stopping an event that the player has
// already seen would hide nothing.
constexpr int AHEAD_OF_THE_PLAYER = 1;

/// Locking to landscape now would turn the picture upside down for the user.
bool isHeldWrongWayUp(const runtime::Stage& stage)
{
    return stage.deviceOrientation() == Orientation::UpsideDown
        || (stage.deviceOrientation() == Orientation::RotatedLeft && stage.stageWidth() > stage.stageHeight());
}

} // namespace

StageMediator::StageMediator(
    const std::shared_ptr<runtime::Stage>& stage, std::weak_ptr<bridge::IShellBridge> playerBridge, bool autoOrients)
    : PlayerBridgeMediator(std::move(playerBridge))
    , _stage(stage)
    , _autoOrients(autoOrients)
    , _stageEvents(_stage)
{
    stage->setAutoOrients(autoOrients);
}

void StageMediator::onCreated()
{
    PlayerBridgeMediator::onCreated();
    _stageEvents.add(PointerEvent::DOWN, {this, &StageMediator::cancelInactivitySignal});
    _stageEvents.add(PointerEvent::UP, {this, &StageMediator::onPointerUp});
    _stageEvents.add(
        PointerEvent::MOVE, {this, &StageMediator::onPointerMove}, runtime::Capture::No, AHEAD_OF_THE_PLAYER);
    _stageEvents.add(StageEvent::SOFT_KEYBOARD_ACTIVATE, {this, &StageMediator::onSoftKeyboardActivate});
    _stageEvents.add(StageEvent::SOFT_KEYBOARD_DEACTIVATE, {this, &StageMediator::onSoftKeyboardDeactivate});
}

void StageMediator::destroy()
{
    _stageEvents.removeAllListeners();
    // The timer is not a stage listener, so removing the listeners does not stop it.
    cancelInactivitySignal();
    PlayerBridgeMediator::destroy();
}

void StageMediator::handlePlayerEvent(std::string_view type, const runtime::Value& data)
{
    const auto stage = _stage.lock();
    if (!stage)
        return;
    if (type == PlayerEvents::PLAYLIST_LOADED && data["playlist"].truthy()) {
        _isAudio = PlaylistSummary::of(data["playlist"]).isAudio;
        _isAudio ? arrangeForAudio(*stage) : arrangeForVideo(*stage);
    } else if (type == PlayerEvents::PLAYING) {
        onPlaying(*stage);
    } else if (type == PlayerEvents::UI_ACTIVE && !data.truthy()) {
        cancelInactivitySignal();
    }
}

void StageMediator::arrangeForAudio(runtime::Stage& stage)
{
    // With automatic orientation the stage stays in the normal state with any aspect; otherwise it
    // is locked to landscape and then returns to full screen.
    stage.setDisplayState(DisplayState::Normal);
    stage.setAspectRatio(_autoOrients ? AspectRatio::Any : AspectRatio::Landscape);
    if (!_autoOrients)
        stage.setDisplayState(DisplayState::FullScreenInteractive);
}

void StageMediator::arrangeForVideo(runtime::Stage& stage)
{
    // A 1280 by 720 stage held `RotatedLeft` waits for the device to be turned, while a 720 by
    // 1280 stage is locked at once, even when held upside down.
    if (stage.stageWidth() >= stage.stageHeight() && isHeldWrongWayUp(stage))
        _stageEvents.add(OrientationEvent::CHANGING, {this, &StageMediator::onOrientationChanging});
    else
        stage.setAspectRatio(AspectRatio::Landscape);
}

void StageMediator::onOrientationChanging(OrientationEvent& event)
{
    // Each change is refused while the lock is pending, including the one that ends the wait,
    // where setting the aspect ratio takes the place of the default turn.
    event.stopImmediatePropagation();
    event.preventDefault();
    if (event.after() != Orientation::RotatedRight && event.after() != Orientation::Default)
        return;
    _stage.lock()->setAspectRatio(AspectRatio::Landscape);
    _stageEvents.remove(OrientationEvent::CHANGING, {this, &StageMediator::onOrientationChanging});
}

void StageMediator::onPlaying(runtime::Stage& stage)
{
    // Nothing sets this back to true, so pointer moves are held back only until the first
    // "playing" event.
    _holdsPointerMoves = false;
    if (!_isAudio)
        stage.setDisplayState(DisplayState::FullScreenInteractive);
}

void StageMediator::onPointerMove(runtime::Event& event)
{
    if (!_holdsPointerMoves)
        return;
    event.preventDefault();
    event.stopImmediatePropagation();
}

void StageMediator::onPointerUp()
{
    // The wait starts at the lifted finger; a new touch, or a "uiactive" event with a false
    // payload, cancels it.
    _inactivitySignal.start(ApplicationDefaults::UX_TIMEOUT, {this, &StageMediator::signalInactivity});
}

void StageMediator::signalInactivity()
{
    if (const auto stage = _stage.lock())
        stage->dispatchEvent(runtime::Event(ALL_INACTIVE));
}

void StageMediator::onSoftKeyboardActivate()
{
    const auto area = _stage.lock()->softKeyboardRect();
    callPlayer(SoftKeyboardWrapperEvent::ACTIVATE,
        runtime::Value::record({{"x", area.x}, {"y", area.y}, {"width", area.width}, {"height", area.height}}));
}

void StageMediator::onSoftKeyboardDeactivate()
{
    callPlayer(SoftKeyboardWrapperEvent::DEACTIVATE);
}

} // namespace shell
