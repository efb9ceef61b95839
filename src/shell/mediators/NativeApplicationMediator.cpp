/*
 * Decides when the app stays alive, keeps the screen on or asks to exit, from three inputs: player
 * events, application activation and keys. The loaded playlist's summary, together with _active
 * and _playing, drives these choices, so the handlers mostly update that state and then act on it.
 * A timer covers media that stalls while the app is in the background. Hiding the navigation bar
 * is delegated to a keeper, which is told of loads, playback, errors and the state of the player's
 * controls. Exit requests from here can be cancelled.
 */
#include "shell/mediators/NativeApplicationMediator.h"

#include "runtime/app/Application.h"
#include "runtime/display/InputEvents.h"
#include "shell/mediators/AudioFocusMediator.h"
#include "shell/mediators/NavigationBarKeeper.h"
#include "shell/native/INativeExtensionMediator.h"
#include "shell/utils/ExitRequest.h"

#include <cmath>

namespace shell {

using runtime::ApplicationEvent;
using runtime::KeyEvent;

// The keeper is built from the members _stage and _device, as the parameters have been moved from
// by then. Both must therefore stay declared ahead of _navigationBar.
NativeApplicationMediator::NativeApplicationMediator(std::weak_ptr<runtime::Stage> stage,
    std::weak_ptr<runtime::Application> nativeApplication, std::weak_ptr<bridge::IShellBridge> playerBridge,
    std::shared_ptr<INativeExtensionMediator> nativeExtensionController,
    std::shared_ptr<AudioFocusMediator> audioFocusMediator)
    : PlayerBridgeMediator(std::move(playerBridge))
    , _stage(std::move(stage))
    , _application(std::move(nativeApplication))
    , _device(std::move(nativeExtensionController))
    , _audioFocus(std::move(audioFocusMediator))
    , _navigationBar(runtime::make<NavigationBarKeeper>(_stage, _device))
    , _applicationEvents(_application)
{
}

void NativeApplicationMediator::onCreated()
{
    PlayerBridgeMediator::onCreated();
    _applicationEvents.add(ApplicationEvent::ACTIVATE, {this, &NativeApplicationMediator::onActivate});
    _applicationEvents.add(ApplicationEvent::DEACTIVATE, {this, &NativeApplicationMediator::onDeactivate});
    _applicationEvents.add(KeyEvent::DOWN, {this, &NativeApplicationMediator::onKey});
    _applicationEvents.add(KeyEvent::UP, {this, &NativeApplicationMediator::onKey});
    _device->setWindowFocusListener(true);
}

void NativeApplicationMediator::destroy()
{
    _applicationEvents.removeAllListeners();
    _navigationBar->destroy();
    _device->setWindowFocusListener(false);
    _device->removeNotificationBar();
    _waitTimer.cancel();
    // Without a playlist isAudio() is false, so a handler still running when the teardown happens
    // can no longer show the notification.
    _playlist.reset();
    _audioFocus->relinquishAudioFocus();
    PlayerBridgeMediator::destroy();
}

void NativeApplicationMediator::handlePlayerEvent(std::string_view type, const runtime::Value& data)
{
    // A waiting event during a pending wait is ignored; restarting the timer each time would let
    // repeated stalls put off the exit.
    if (type == PlayerEvents::PLAYLIST_LOADED && data["playlist"].truthy())
        onPlaylistLoaded(data["playlist"]);
    else if (type == PlayerEvents::PLAYING)
        onPlaying();
    else if (type == PlayerEvents::PAUSED)
        _playing = false;
    else if (type == PlayerEvents::WAITING && !_waitTimer.pending())
        waitForMedia();
    else if (type == PlayerEvents::UI_ACTIVE)
        _navigationBar->onInterfaceActive(data.truthy());
    else if (type == PlayerEvents::ERROR && isCriticalError(data))
        onCriticalError();
    else if (type == PlayerEvents::CAST)
        onCast(data.toNumber());
}

void NativeApplicationMediator::onPlaylistLoaded(const runtime::Value& playlist)
{
    _playbackStarted = false;
    // Must come before the steps below, since isAudio() reads the new summary.
    _playlist = PlaylistSummary::of(playlist);
    _navigationBar->onPlaylistLoaded(!isAudio());
    // Video that follows audio brings no activate of its own.
    keepScreenAwake(_active && !isAudio());
    if (!isAudio())
        _device->removeNotificationBar();
    _audioFocus->requestAudioFocus();
}

void NativeApplicationMediator::onPlaying()
{
    _playing = true;
    _navigationBar->onPlaying();
    _waitTimer.cancel();
    // The title is shown at the first playing event after a load, not again on each resume.
    if (!std::exchange(_playbackStarted, true))
        showTitleOfAudio();
}

void NativeApplicationMediator::onCriticalError()
{
    if (!isAudio())
        _device->showSystemNavigationBar();
    _navigationBar->onCriticalError();
}

void NativeApplicationMediator::onCast(double position)
{
    // A cast event without a usable number gives NaN, which is sent as position 0.
    _device->cast(std::isnan(position) ? 0 : position);
    callPlayer(PlayerCalls::PAUSE);
}

void NativeApplicationMediator::waitForMedia()
{
    _waitTimer.start(WAIT_TIMEOUT, {this, &NativeApplicationMediator::onWaitOver});
}

void NativeApplicationMediator::onWaitOver()
{
    // In the foreground the wait starts over instead of ending. If playing audio stalls at 0 s and
    // the app goes to the background at 40 s, the check at 30 s rearms the timer and the one at 60
    // s requests the exit.
    if (_active)
        waitForMedia();
    else
        requestExit();
}

void NativeApplicationMediator::onActivate()
{
    _active = true;
    if (!isAudio())
        keepScreenAwake(true);
}

void NativeApplicationMediator::onDeactivate()
{
    _active = false;
    keepScreenAwake(false);
    // Paused audio counts like video here and leads to an exit request. With no playlist loaded,
    // none is made.
    if (_playlist && !isPlayingAudio())
        requestExit();
    // After a teardown there is no playlist, and so no entry that would outlive the app.
    showTitleOfAudio();
}

void NativeApplicationMediator::onKey(KeyEvent& event)
{
    // The exchange yields the previous key code while storing the new one. Back down after another
    // key is handled, and the back up that follows matches it and is dropped, so one press asks
    // once. An up whose down never arrived differs from the stored code and still counts.
    const bool sameKey = std::exchange(_lastKeyCode, event.keyCode()) == event.keyCode();
    if (sameKey && event.type() == KeyEvent::UP)
        return;
    if (event.keyCode() != runtime::KeyCode::BACK || isPlayingAudio())
        return;
    // Keeps the default action of the back key and any later listeners from acting on a key that
    // is handled here.
    event.preventDefault();
    event.stopImmediatePropagation();
    requestExit();
}

void NativeApplicationMediator::keepScreenAwake(bool awake)
{
    if (const auto application = _application.lock())
        application->setIdleMode(awake ? runtime::IdleMode::KeepAwake : runtime::IdleMode::Normal);
}

void NativeApplicationMediator::showTitleOfAudio()
{
    if (isAudio())
        _device->showNotificationBar(_playlist->title);
}

void NativeApplicationMediator::requestExit()
{
    raiseExitRequest(_stage, runtime::Cancelable::Yes);
}

} // namespace shell
