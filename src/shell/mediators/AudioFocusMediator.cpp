/*
 * Turns the device's audio focus changes into player calls. The player's events keep _playing up
 * to date, and native status events are sorted by code into a gain, a lasting loss, a duck or a
 * transient loss. A duck or a transient loss leaves a flag behind, and the next gain reads the
 * flags to undo what was done. A lasting loss leaves nothing to undo, as it raises an exit request
 * that cannot be cancelled.
 */
#include "shell/mediators/AudioFocusMediator.h"

#include "shell/mediators/PlayerProtocol.h"
#include "shell/native/INativeExtensionMediator.h"
#include "shell/native/NativeConstants.h"
#include "shell/utils/ExitRequest.h"

namespace shell {

using runtime::NativeStatusEvent;

AudioFocusMediator::AudioFocusMediator(std::shared_ptr<INativeExtensionMediator> nativeExtensionMediator,
    std::weak_ptr<bridge::IShellBridge> playerBridge, std::weak_ptr<runtime::Stage> stage)
    : PlayerBridgeMediator(std::move(playerBridge))
    , _device(std::move(nativeExtensionMediator))
    , _stage(std::move(stage))
    , _deviceEvents(_device)
{
}

void AudioFocusMediator::onCreated()
{
    PlayerBridgeMediator::onCreated();
    _deviceEvents.add(NativeStatusEvent::STATUS, {this, &AudioFocusMediator::onNativeStatus});
}

bool AudioFocusMediator::requestAudioFocus()
{
    return _device->requestAudioFocus();
}

void AudioFocusMediator::relinquishAudioFocus()
{
    _device->relinquishAudioFocus();
}

void AudioFocusMediator::destroy()
{
    _deviceEvents.removeAllListeners();
    _playing = false;
    PlayerBridgeMediator::destroy();
}

void AudioFocusMediator::handlePlayerEvent(std::string_view type, const runtime::Value&)
{
    if (type == PlayerEvents::PLAYING)
        _playing = true;
    else if (type == PlayerEvents::PLAYLIST_LOADED || type == PlayerEvents::PAUSED
        || type == PlayerEvents::PLAYLIST_ENDED)
        _playing = false;
}

void AudioFocusMediator::onNativeStatus(const NativeStatusEvent& status)
{
    if (status.level() != NativeStatusLevel::STATUS)
        return;
    if (status.code() == NativeStatus::AUDIOFOCUS_GAIN)
        onGain();
    else if (status.code() == NativeStatus::AUDIOFOCUS_LOSS)
        raiseExitRequest(_stage, runtime::Cancelable::No);
    else if (status.code() == NativeStatus::AUDIOFOCUS_LOSS_TRANSIENT_CAN_DUCK)
        onDuck();
    else if (status.code() == NativeStatus::AUDIOFOCUS_LOSS_TRANSIENT)
        onTransientLoss();
}

void AudioFocusMediator::onGain()
{
    // A gain with no duck before it leaves the volume alone; after one, it goes from 0.1 to 0.7.
    if (std::exchange(_ducked, false))
        callPlayer(PlayerCalls::VOLUME, FULL_VOLUME);
    if (_shouldResume && !_playing) {
        // Cleared before the call, because the player answers synchronously and may re-enter this
        // mediator.
        _shouldResume = false;
        callPlayer(PlayerCalls::PLAY);
    }
}

void AudioFocusMediator::onDuck()
{
    _ducked = true;
    callPlayer(PlayerCalls::VOLUME, DUCKED_VOLUME);
}

void AudioFocusMediator::onTransientLoss()
{
    // Playback that was not running must not be started by the next gain.
    if (!_playing)
        return;
    _shouldResume = true;
    // The paused event that answers this call clears _playing, which onGain needs to see before it
    // resumes.
    callPlayer(PlayerCalls::PAUSE);
}

} // namespace shell
