/*
 * Hides the system navigation bar after a short delay once a video is loaded and the player's
 * controls go away. Every hide goes through requestHide(), which checks support, content, error
 * state and window focus, and postpones the hide if focus is missing. When the system shows the
 * bar again, simulated pointer moves are sent to the stage until the player reports its controls
 * active; their disappearance then leads to the next hide.
 */
#include "shell/mediators/NavigationBarKeeper.h"

#include "runtime/display/Stage.h"
#include "shell/native/INativeExtensionMediator.h"
#include "shell/native/NativeConstants.h"

namespace shell {

using runtime::NativeStatusEvent;
using runtime::PointerEvent;

// On an unsupported device no listener is added and requestHide() returns early, so the keeper
// stays idle.
NavigationBarKeeper::NavigationBarKeeper(
    std::weak_ptr<runtime::Stage> stage, std::shared_ptr<INativeExtensionMediator> device)
    : _stage(std::move(stage))
    , _device(std::move(device))
    , _deviceEvents(_device)
    , _supported(_device->getOSNumber() >= SYSTEM_UI_SUPPORTED_SDK_VERSION_FROM && !_device->isDeviceAmazon())
{
}

void NavigationBarKeeper::onCreated()
{
    if (_supported)
        _deviceEvents.add(NativeStatusEvent::STATUS, {this, &NavigationBarKeeper::onNativeStatus});
}

void NavigationBarKeeper::onPlaylistLoaded(bool isVideo)
{
    _errorState = false;
    _videoLoaded = isVideo;
    requestHide();
}

void NavigationBarKeeper::onInterfaceActive(bool active)
{
    // Repeated reports of the same state are ignored, so they do not restart the hide delay.
    if (std::exchange(_interfaceActive, active) == active)
        return;
    if (active)
        _pendingHide.cancel();
    else
        requestHide();
}

void NavigationBarKeeper::destroy()
{
    // Also ends the pointer loop: if a dispatched move leads to this teardown, movePointer() finds
    // the flag false and does not start the timer again.
    _supported = false;
    _deviceEvents.removeAllListeners();
    _pendingHide.cancel();
    _pendingMove.cancel();
}

void NavigationBarKeeper::requestHide()
{
    if (!_supported || !_videoLoaded || _errorState)
        return;
    // Remembered so that the next focus gain repeats the request.
    _waitingForFocus = !_windowFocused;
    if (_windowFocused)
        _pendingHide.start(HIDE_DELAY, {_device.get(), &INativeExtensionMediator::hideSystemNavigationBar});
}

void NavigationBarKeeper::onNativeStatus(const NativeStatusEvent& status)
{
    if (status.code() == NativeStatus::WINDOW_FOCUS_GAIN) {
        _windowFocused = true;
        if (_waitingForFocus)
            requestHide();
    } else if (status.code() == NativeStatus::WINDOW_FOCUS_LOSS) {
        _windowFocused = false;
    } else if (status.code() == NativeStatus::SYSTEM_NAVIGATION_BAR_SHOWN) {
        // The system swallows the touch that brings its bar back, so the player must be woken for it.
        movePointerSoon();
    }
}

void NavigationBarKeeper::movePointerSoon()
{
    _pendingMove.start(POINTER_MOVE_INTERVAL, {this, &NavigationBarKeeper::movePointer});
}

void NavigationBarKeeper::movePointer()
{
    if (const auto stage = _stage.lock())
        stage->dispatchEvent(PointerEvent(PointerEvent::MOVE));
    if (_supported && !_interfaceActive)
        movePointerSoon();
}

} // namespace shell
