#include "player/facade/ChromecastPlayer.h"

#include "playback/base/DorvakBaseEvents.h"
#include "playback/base/VolumeHelper.h"
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5EventMappings.h"
#include "player/records/ChromecastInfo.h"
#include "runtime/display/Sprite.h"

#include <cmath>

namespace player {

using playback::DorvakBaseBufferingCompleteEvent;
using playback::DorvakBaseBufferingStartEvent;
using playback::DorvakBaseMediaEvent;
using playback::DorvakBaseProgressEvent;
using playback::DorvakBaseVolumeEvent;
using playback::VolumeHelper;
using runtime::Value;

namespace {

constexpr std::array SUBTITLES_TOGGLES{ControlBarEvent::TOGGLE_SUBTITLES_ON, ControlBarEvent::TOGGLE_SUBTITLES_OFF};

} // namespace

ChromecastPlayer::ChromecastPlayer()
    : _picture(runtime::make<runtime::Sprite>())
{
    _picture->setVisible(false);
}

void ChromecastPlayer::onCreated()
{
    IVantorplayer::onCreated();
    for (const auto type : SUBTITLES_TOGGLES)
        SimpleEventBus::addEventListener(type, {this, &ChromecastPlayer::onSubtitlesToggle});
}

void ChromecastPlayer::init(std::shared_ptr<playback::MediaData> mediaData, const Value& uiInfo)
{
    const auto self = runtime::shared(this);
    _inUse = true;
    _mediaData = std::move(mediaData);
    _positionS = _mediaData ? _mediaData->rawCurrentTime() : runtime::NaN;
    if (uiInfo["subtitles"].truthy())
        tellHost(HTML5EventMappings::CC_SUBS_ON);
    if (_inUse)
        startBuffering();
}

void ChromecastPlayer::reset()
{
    _inUse = false;
    _buffering = false;
    _tick.cancel();
    _lastState.clear();
    // The record goes back to the local stream, whose position later reports must not move.
    _mediaData = nullptr;
    _positionS = runtime::NaN;
}

void ChromecastPlayer::destroy()
{
    reset();
    for (const auto type : SUBTITLES_TOGGLES)
        SimpleEventBus::removeEventListener(type, {this, &ChromecastPlayer::onSubtitlesToggle});
}

void ChromecastPlayer::setLastStateUpdate(std::string_view state)
{
    if (state == _lastState)
        return;
    const auto self = runtime::shared(this);
    _lastState = state;
    if (state == ChromecastInfo::BUFFERING) {
        _tick.cancel();
        startBuffering();
    } else if (state == ChromecastInfo::PLAYING) {
        onDevicePlaying();
    } else if (state == ChromecastInfo::PAUSED) {
        onDevicePaused();
    }
}

void ChromecastPlayer::startBuffering()
{
    _buffering = true;
    dispatchEvent(DorvakBaseBufferingStartEvent(DorvakBaseBufferingStartEvent::BUFFERING_STARTED));
}

void ChromecastPlayer::endBuffering()
{
    if (std::exchange(_buffering, false))
        dispatchEvent(DorvakBaseBufferingCompleteEvent(DorvakBaseBufferingCompleteEvent::BUFFERING_COMPLETE));
}

// Here and below, a listener may have brought a newer report, or ended the cast.
void ChromecastPlayer::onDevicePlaying()
{
    _lastTickMs = runtime::uptimeMs();
    startTicking();
    dispatchEvent(DorvakBaseMediaEvent(DorvakBaseMediaEvent::MEDIA_RESUMED));
    if (_lastState == ChromecastInfo::PLAYING)
        endBuffering();
}

void ChromecastPlayer::onDevicePaused()
{
    _tick.cancel();
    endBuffering();
    if (_lastState == ChromecastInfo::PAUSED)
        dispatchEvent(DorvakBaseMediaEvent(DorvakBaseMediaEvent::MEDIA_PAUSE));
}

void ChromecastPlayer::setLastCurrentTimeUpdate(double timeS)
{
    if (!std::isnan(timeS))
        moveTo(timeS);
}

double ChromecastPlayer::currentTime() const
{
    return std::isnan(_positionS) ? 0 : _positionS;
}

void ChromecastPlayer::setTimerUpdateInterval(runtime::Milliseconds interval)
{
    _tickInterval = interval;
    if (_tick.pending())
        startTicking();
}

void ChromecastPlayer::startTicking()
{
    _tick.repeat(_tickInterval, {this, &ChromecastPlayer::tick});
}

void ChromecastPlayer::tick()
{
    const double nowMs = runtime::uptimeMs();
    const double elapsedMs = nowMs - std::exchange(_lastTickMs, nowMs);
    if (!_mediaData)
        return;
    moveTo(_positionS + elapsedMs / 1000);
    dispatchEvent(DorvakBaseProgressEvent(DorvakBaseProgressEvent::PROGRESS, _mediaData));
}

void ChromecastPlayer::moveTo(double timeS)
{
    if (!_mediaData)
        return;
    _positionS = timeS;
    _mediaData->setRawCurrentTime(timeS);
}

void ChromecastPlayer::play(double)
{
    tellHost(HTML5EventMappings::CC_PLAY);
}

void ChromecastPlayer::pause()
{
    _tick.cancel();
    tellHost(HTML5EventMappings::CC_PAUSE);
}

void ChromecastPlayer::seekTo(double timeS)
{
    // Until the device reports, the ticks go on from the target and do not pull the seek bar back.
    setLastCurrentTimeUpdate(timeS);
    tellHost(HTML5EventMappings::CC_SEEK, Value::record({{"seekTime", timeS}}));
}

void ChromecastPlayer::setFloatVolumeNoCCcallout(double volume)
{
    if (std::isnan(volume))
        return;
    _floatVolume = VolumeHelper::clampVolumeFloat(volume);
    _muted = _floatVolume == 0;
    announceVolume();
}

void ChromecastPlayer::setFloatVolume(double volume)
{
    if (std::isnan(volume))
        return;
    const auto self = runtime::shared(this);
    setFloatVolumeNoCCcallout(volume);
    sendVolume();
}

void ChromecastPlayer::setVolume(unsigned level)
{
    _level = level;
    setFloatVolume(VolumeHelper::clampVolumeLevel(static_cast<int>(level)));
}

void ChromecastPlayer::setMute(bool mute)
{
    const auto self = runtime::shared(this);
    _muted = mute;
    announceVolume();
    sendVolume();
}

void ChromecastPlayer::announceVolume()
{
    dispatchEvent(DorvakBaseVolumeEvent(DorvakBaseVolumeEvent::VOLUME_CHANGE, floatVolume()));
}

void ChromecastPlayer::sendVolume() const
{
    tellHost(HTML5EventMappings::CC_VOLUME, Value::record({{"floatVolume", floatVolume()}}));
}

bool ChromecastPlayer::visible() const
{
    return _picture->visible();
}

void ChromecastPlayer::setPosition(double x, double y)
{
    _box.x = x;
    _box.y = y;
}

void ChromecastPlayer::setSize(int width, int height)
{
    _box.width = width;
    _box.height = height;
}

void ChromecastPlayer::onSubtitlesToggle(const runtime::Event& toggle)
{
    const bool on = toggle.type() == ControlBarEvent::TOGGLE_SUBTITLES_ON;
    tellHost(on ? HTML5EventMappings::CC_SUBS_ON : HTML5EventMappings::CC_SUBS_OFF);
}

void ChromecastPlayer::tellHost(std::string_view hostEvent, const Value& payload) const
{
    if (_inUse)
        ExternalEvent::send(hostEvent, payload);
}

} // namespace player
