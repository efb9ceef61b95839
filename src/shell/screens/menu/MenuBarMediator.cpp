/*
 * Turns player events into the state of the menu bar, and the bar's button events into calls to
 * the device and the player. `handlePlayerEvent` sorts the player's events; a loaded playlist sets
 * the title, cast button and position, and ends an error state. `_isAudio` and `_isErrorState`
 * decide whether the player's interface may fade the bar, and `_uiActive` remembers its last state
 * so that repeats are ignored.
 */
#include "shell/screens/menu/MenuBarMediator.h"

#include "core/Utils.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Tweens.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/launch/LaunchConstants.h"
#include "shell/launch/LaunchParametersMediator.h"
#include "shell/mediators/PlayerProtocol.h"
#include "shell/native/INativeExtensionMediator.h"
#include "shell/screens/Drawing.h"
#include "shell/screens/menu/MenuBar.h"

namespace shell {

using runtime::Value;

namespace {

constexpr double FADE_SECONDS = 0.25;

} // namespace

// `_view` is made from the member `_launchParameters`, as the argument has been moved from by
// then, so that member must stay declared before `_view`.
MenuBarMediator::MenuBarMediator(std::weak_ptr<runtime::Stage> container,
    std::weak_ptr<bridge::IShellBridge> playerBridge, std::shared_ptr<INativeExtensionMediator> nativeExtensionMediator,
    std::shared_ptr<LaunchParametersMediator> launchParameters, std::shared_ptr<ConfigurationFile> configurationFile)
    : PlayerBridgeMediator(std::move(playerBridge))
    , _container(std::move(container))
    , _device(std::move(nativeExtensionMediator))
    , _launchParameters(std::move(launchParameters))
    , _configurationFile(std::move(configurationFile))
    , _view(runtime::make<MenuBar>(core::Utils::toColour(_launchParameters->uiOptions()["colour"])))
    , _containerEvents(_container)
    , _viewEvents(_view)
{
}

void MenuBarMediator::onCreated()
{
    PlayerBridgeMediator::onCreated();
    // Hidden and sized before it joins the stage, so that it does not show early.
    hide();
    sizeView();
    _container.lock()->addChild(_view);
    _containerEvents.add(runtime::StageEvent::RESIZE, {this, &MenuBarMediator::sizeView});
    _viewEvents.add(MenuBarSelectEvent::OPTIONS_SELECT, {this, &MenuBarMediator::onOptionsSelect});
    _viewEvents.add(MenuBarSelectEvent::CAST_SELECT, {this, &MenuBarMediator::onCastSelect});
}

void MenuBarMediator::hide()
{
    showAtOnce(false);
}

void MenuBarMediator::destroy()
{
    _containerEvents.removeAllListeners();
    _viewEvents.removeAllListeners();
    _view->removeFromParent();
    PlayerBridgeMediator::destroy();
}

void MenuBarMediator::sizeView()
{
    const auto stage = _container.lock();
    // No wider than the screen: a stage of 1200 on a screen of 1080 gives 1080.
    _view->setSize(std::min(stage->stageWidth(), stage->fullScreenSize().width), du(MenuBar::HEIGHT));
}

void MenuBarMediator::handlePlayerEvent(std::string_view type, const Value& data)
{
    if (type == PlayerEvents::PLAYLIST_LOADED && data["playlist"].truthy())
        onPlaylistLoaded(data["playlist"]);
    else if (type == PlayerEvents::UI_ACTIVE)
        onInterfaceActive(data == true);
    else if (type == PlayerEvents::TIMEUPDATE)
        _currentTime = data["currentTime"];
    else if (type == PlayerEvents::ERROR && isCriticalError(data))
        onCriticalError();
    else if (type == PlayerEvents::WAITING)
        onWaiting();
}

void MenuBarMediator::onPlaylistLoaded(const Value& playlist)
{
    const auto summary = PlaylistSummary::of(playlist);
    _isErrorState = false;
    _isAudio = summary.isAudio;
    _view->setTitle(summary.title);
    _view->setCastEnabled(!_isAudio && _launchParameters->hasValue(LaunchConstants::CAST_ENABLED));
    _view->setY(_isAudio ? 0 : _device->getStatusBarHeight());
    if (_isAudio) {
        // Were this still false from an earlier video, a false from the next video would count as
        // no change and leave the bar up.
        _uiActive = true;
        showAtOnce(true);
    }
}

void MenuBarMediator::onInterfaceActive(bool active)
{
    // `_uiActive` starts empty, so the first report counts as a change whichever it is. For audio
    // and after an error it is left as it was.
    if (_isAudio || _isErrorState || std::exchange(_uiActive, active) == active)
        return;
    runtime::addTween(*_view, {.time = FADE_SECONDS, .alpha = active ? 1 : 0});
}

void MenuBarMediator::onCriticalError()
{
    _isErrorState = true;
    _view->setAlpha(0);
}

void MenuBarMediator::onWaiting()
{
    // The flag is cleared for video too, whose bar then waits for the next interface change. Audio
    // ignores those changes, so its bar is shown here.
    if (std::exchange(_isErrorState, false) && _isAudio)
        showAtOnce(true);
}

void MenuBarMediator::onOptionsSelect()
{
    _device->showNativeOptionsMenu(_configurationFile->getAsString("contact"));
}

void MenuBarMediator::onCastSelect()
{
    // Sent as if by the player, so that the shell's other mediators hear it.
    if (const auto bridge = playerBridge()) {
        // The data is the time from the latest `TIMEUPDATE`, or 0 before the first.
        bridge->call(bridge::CallEvent::CALL_EXTERNAL, "",
            Value::record({{"type", PlayerEvents::CAST}, {"data", _currentTime}}));
    }
}

void MenuBarMediator::showAtOnce(bool shown)
{
    // A fade that ran on would leave an audio programme without its bar for good.
    runtime::removeTweens(*_view);
    _view->setAlpha(shown ? 1 : 0);
}

} // namespace shell
