/*
 * Mirrors playback to the device's remote control and turns the remote's keys into player calls.
 * Each loaded playlist decides afresh whether the display is used, and later playing, paused and
 * waiting events update it only in that case. Key presses take another path: they depend on
 * _playing alone, which the player's events maintain, and each one that leads to a call is also
 * tracked as a click.
 */
#include "shell/mediators/AudioRemoteMediator.h"

#include "shell/beacons/DAXLogger.h"
#include "shell/beacons/StatsConstants.h"
#include "shell/mediators/PlayerProtocol.h"
#include "shell/native/INativeExtensionMediator.h"
#include "shell/native/NativeConstants.h"

namespace shell {

using runtime::NativeStatusEvent;

namespace {

constexpr std::string_view BUFFERING_TEXT = "Buffering.....";

} // namespace

AudioRemoteMediator::AudioRemoteMediator(
    std::shared_ptr<INativeExtensionMediator> nativeExtensions, std::weak_ptr<bridge::IShellBridge> playerBridge)
    : PlayerBridgeMediator(std::move(playerBridge))
    , _device(std::move(nativeExtensions))
    , _deviceEvents(_device)
{
}

void AudioRemoteMediator::onCreated()
{
    PlayerBridgeMediator::onCreated();
    _deviceEvents.add(NativeStatusEvent::STATUS, {this, &AudioRemoteMediator::onNativeStatus});
}

bool AudioRemoteMediator::isRemoteControlSupported() const
{
    return _device->getOSNumber() >= SUPPORTED_SDK_VERSION_FROM;
}

void AudioRemoteMediator::destroy()
{
    _deviceEvents.removeAllListeners();
    PlayerBridgeMediator::destroy();
}

void AudioRemoteMediator::handlePlayerEvent(std::string_view type, const runtime::Value& data)
{
    if (type == PlayerEvents::PLAYLIST_LOADED && data["playlist"].truthy())
        onPlaylistLoaded(data["playlist"]);
    else if (type == PlayerEvents::PLAYING)
        onPlaying();
    else if (type == PlayerEvents::PAUSED)
        onPaused();
    else if (type == PlayerEvents::WAITING && _active)
        _device->setRemoteControlMetaData(BUFFERING_TEXT);
}

void AudioRemoteMediator::onPlaylistLoaded(const runtime::Value& playlist)
{
    const auto summary = PlaylistSummary::of(playlist);
    _currentTitle = summary.title;
    // Both conditions must hold: audio on OS number 13 gets no display, audio on 14 does, and
    // video never does. Assigned on every load, so a video after an audio programme stops the
    // updates.
    _active = summary.isAudio && isRemoteControlSupported();
    if (_active)
        _device->initRemoteControlPlaybackControls(summary.isLive);
}

void AudioRemoteMediator::onPlaying()
{
    // Asked for ahead of the _active check, so that video and older devices request focus too.
    _device->requestAudioFocus();
    _playing = true;
    if (!_active)
        return;
    _device->setRemoteControlPlaybackState(RemoteControlPlayState::PLAYING);
    // Puts the title back after a wait has replaced it with the buffering text.
    _device->setRemoteControlMetaData(_currentTitle);
}

void AudioRemoteMediator::onPaused()
{
    _playing = false;
    if (_active)
        _device->setRemoteControlPlaybackState(RemoteControlPlayState::PAUSED);
}

void AudioRemoteMediator::onNativeStatus(const NativeStatusEvent& status)
{
    if (status.level() != NativeStatusLevel::STATUS)
        return;
    // One key serves both ways, so the last state the player reported picks the call. The stop key
    // merely pauses, and does nothing when playback is already paused.
    if (status.code() == NativeStatus::REMOTE_CONTROL_PLAYPAUSE_UP)
        callForKey(_playing ? PlayerCalls::PAUSE : PlayerCalls::PLAY);
    else if (status.code() == NativeStatus::REMOTE_CONTROL_STOP_UP && _playing)
        callForKey(PlayerCalls::PAUSE);
}

void AudioRemoteMediator::callForKey(std::string_view call)
{
    // The call may tear the shell down, so nothing after it touches a member.
    callPlayer(call);
    DAXLogger::trackAction(StatsConstants::COUNTERNAME_LOCK_SCREEN, call, StatsConstants::ACTION_CLICK);
}

} // namespace shell
