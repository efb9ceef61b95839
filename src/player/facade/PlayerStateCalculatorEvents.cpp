/*
 * Turns what the player object reports into the player state, the clock and the host's events. The
 * listeners all hang on one event handler, so they can be dropped and put back together. A handler
 * typically updates its own fields first and then calls out, going on only while the calls return
 * true, because the host may pause, stop or load something else inside any of them. Fields such as
 * the expected pause, the requested time and the action after waiting carry a request's intent
 * over to the event that answers it. Two timers finish what no event does: a stop that becomes
 * final, and a live stall that lasts too long.
 */
#include "playback/errors/DorvakBaseErrorLookup.h"
#include "playback/errors/ErrorCodes.h"
#include "player/beacons/PexaLogger.h"
#include "player/context/PlayerEvents.h"
#include "player/facade/Announcer.h"
#include "player/facade/IVantorplayer.h"
#include "player/facade/PlayerStateCalculator.h"
#include "player/facade/TimeHelper.h"
#include "player/host/HTML5EventMappings.h"

#include <algorithm>
#include <cmath>

// What the player object reports while it plays.

namespace player {

using playback::DorvakBaseErrorEvent;
using playback::DorvakBaseMediaEvent;
using playback::DorvakBaseMetaDataEvent;
using playback::DorvakBasePlaylistEvent;
using playback::DorvakBaseProgressEvent;
using playback::ErrorCodes;
using runtime::Value;
using Context = ApplicationContext;
using HostEvent = HTML5EventMappings;
using State = PlayerStateConstants;

namespace {

/// How long after a pause time a progress report still counts as reaching it, in seconds.
constexpr double PAUSE_WINDOW = 0.33;
/// A stream that has moved this many seconds since it began to buffer is playing, whatever it has said.
constexpr double PROOF_OF_PLAYING = 1;

} // namespace

void PlayerStateCalculator::addEventListeners()
{
    using Self = PlayerStateCalculator;
    // Attempting to play has its own listener, and onMetaData also calls that function directly,
    // so both events log and store the stream's metadata in the same way.
    const std::pair<std::string_view, runtime::Listener> listeners[]{
        {DorvakBaseMediaEvent::MEDIA_COMPLETE, {this, &Self::onMediaComplete}},
        {DorvakBaseMediaEvent::MEDIA_PAUSE, {this, &Self::onMediaPaused}},
        {DorvakBaseMediaEvent::MEDIA_RESUMED, {this, &Self::onMediaResumed}},
        {DorvakBaseMediaEvent::MEDIA_STARTED, {this, &Self::onMediaStarted}},
        {DorvakBaseMediaEvent::MEDIA_STOPPED, {this, &Self::onMediaStopped}},
        {DorvakBaseMetaDataEvent::META_DATA, {this, &Self::onMetaData}},
        {DorvakBaseMetaDataEvent::ATTEMPTING_PLAY, {this, &Self::onAttemptingPlay}},
        {DorvakBaseProgressEvent::PROGRESS, {this, &Self::onProgress}},
        {DorvakBaseMediaEvent::MEDIA_SEEK_STARTED, {this, &Self::onSeekStarted}},
        {DorvakBaseMediaEvent::MEDIA_SEEK_COMPLETE, {this, &Self::onSeekComplete}},
        {playback::DorvakBaseBufferingStartEvent::BUFFERING_STARTED, {this, &Self::onBufferingStarted}},
        {playback::DorvakBaseBufferingCompleteEvent::BUFFERING_COMPLETE, {this, &Self::onBufferingComplete}},
        {DorvakBasePlaylistEvent::PLAYLIST_LOADED, {this, &Self::onPlaylistLoaded}},
        {DorvakBasePlaylistEvent::PLAYLIST_COMPLETE, {this, &Self::onPlaylistComplete}},
        {playback::DorvakBasePlaylistItemEvent::CURRENT_ITEM_INFO, {this, &Self::onCurrentItemInfo}},
        {DorvakBaseErrorEvent::ERROR, {this, &Self::onError}},
        {playback::DorvakBaseVolumeEvent::VOLUME_CHANGE, {this, &Self::onVolumeChange}},
        {DorvakBaseMediaEvent::MEDIA_INFO, {this, &Self::onMediaInfo}},
        {DorvakBaseMediaEvent::MEDIA_LIVE_STALL, {this, &Self::onLiveStall}},
        {DorvakBaseMediaEvent::MEDIA_LIVE_RESUME, {this, &Self::onLiveResume}},
    };
    // Clearing first makes a repeated call harmless. Without it a second call would register each
    // handler twice, and the host would hear its events twice.
    _playerEvents.removeAllListeners();
    for (const auto& [type, listener] : listeners)
        _playerEvents.add(type, listener);
}

void PlayerStateCalculator::blockForCast()
{
    // The listeners go before the pause is requested. Otherwise onMediaPaused would replace the
    // blocked state with PAUSED and tell the host of a pause.
    _playerEvents.removeAllListeners();
    // The pause goes unheard, and a toggle after a failed attempt has to know of it.
    _playing = false;
    if (setPlayerState(State::BLOCKED_BY_CASTING))
        mediaPlayer()->pause();
}

void PlayerStateCalculator::onMediaStarted(const DorvakBaseMediaEvent& started)
{
    // A stream that starts has overcome its stall. If the wait went on, it would later rewind or
    // stop a stream that is running.
    _liveStallWait.cancel();
    _playing = true;
    _startingToPlay = false;
    // The clock is set before the state and the host's events, so whoever reacts to those already
    // finds the starting position.
    if (!startItemClock(startPosition(started.data())))
        return;

    const auto tellCanPlay = [&] {
        return _announcer->send(HostEvent::CAN_PLAY, started.data())
            && _announcer->send(HostEvent::CAN_PLAY_THROUGH, started.data());
    };
    // The list is kept sorted, so a pause time of 0 can only be at its front.
    if (!_pauseTimes->empty() && _pauseTimes->front().toNumber() == 0) {
        // The player object is about to pause by itself.
        _playing = false;
        // The next onMediaPaused takes this up: the state becomes PAUSED, but the host gets no
        // pause event. It is set before the host is called, as the pause may be reported during
        // that call.
        _expectedPause = ExpectedPause::AtZero;
        tellCanPlay();
        return;
    }

    // The host may pause, stop or seek inside any of these events, and then that holds.
    if ((_playing && !setPlayerState(State::PLAYING)) || !tellCanPlay())
        return;
    // The flag is read again here because a pause inside the previous events clears it, and
    // PLAYING would then be untrue.
    if (_playing && !_announcer->send(HostEvent::PLAYING, _item))
        return;
    if (_actionAfterWaiting != AfterWaiting::Nothing)
        resolveActionAfterWaiting();
}

/// A stream that starts again after a fail-over resumes where the last one was. Until its first progress report the
/// position is that, and not the programme's beginning, which a "Try again" would then play from. A live stream
/// rejoins its edge instead.
double PlayerStateCalculator::startPosition(const Value& started) const
{
    // NaN alone means that no time was requested, so a request for 0 wins over a resume time. With
    // a request for 120 the result is 120; without one, a resume time of 300 gives 300 on demand
    // and 0 for a live stream.
    if (!std::isnan(_seekingTime))
        return _seekingTime;
    const double resumeS = started["resumeTime"].toNumber();
    return !itemIsLive() && resumeS > 0 ? resumeS : 0;
}

// Unlike a start, this leaves the clock where it is and does not announce again that the media can
// play.
void PlayerStateCalculator::onMediaResumed()
{
    _liveStallWait.cancel();
    _playing = true;
    _startingToPlay = false;
    if (setPlayerState(State::PLAYING))
        _announcer->send(HostEvent::PLAYING, _item);
}

void PlayerStateCalculator::onMediaPaused()
{
    _playing = false;
    // The reason is taken and cleared in one step, so it applies to a single pause. With None the
    // state is PAUSED and the host is told, with AtZero it is PAUSED in silence, and with
    // IntoReady it is READY and the host is told.
    const auto reason = std::exchange(_expectedPause, ExpectedPause::None);
    const auto state = reason == ExpectedPause::IntoReady ? State::READY : State::PAUSED;
    if (setPlayerState(state) && reason != ExpectedPause::AtZero)
        _announcer->send(HostEvent::PAUSE);
}

void PlayerStateCalculator::onMediaStopped(const DorvakBaseMediaEvent& stopped)
{
    // A stream on demand also stops on its way to the next item.
    const bool wasAskedFor = stopped.data().truthy();
    // A stop on demand that nobody asked for changes neither the state nor the timer. The host
    // hears of the others as a pause.
    if ((wasAskedFor || itemIsLive()) && enterStopped())
        _announcer->send(HostEvent::PAUSE);
}

// The end of an item does not touch the state, since another item may follow. STOPPED comes with
// the end of the playlist.
bool PlayerStateCalculator::onMediaComplete()
{
    return _announcer->broadcast(PlayerEvent(PlayerEvent::ENDED)) && _announcer->send(HostEvent::ENDED);
}

void PlayerStateCalculator::onPlaylistComplete()
{
    if (enterStopped() && _announcer->callOut([&] { dispatchEvent(PlaylistEvent(PlaylistEvent::PLAYLIST_ENDED)); }))
        _announcer->send(HostEvent::PLAYLIST_ENDED);
}

bool PlayerStateCalculator::enterStopped()
{
    // The timer is started before the state is announced, so a listener that moves the state on
    // does so with the timer already running. The check when it elapses makes that harmless.
    _playing = false;
    _stoppedDelay.start(STOPPED_DELAY, {this, &PlayerStateCalculator::onStoppedDelayElapsed});
    return setPlayerState(State::STOPPED);
}

void PlayerStateCalculator::onStoppedDelayElapsed()
{
    // Within the half second a new request may have moved the state on, and that must not be
    // overwritten.
    if (_playerState == State::STOPPED)
        setPlayerState(State::FULLY_STOPPED);
}

void PlayerStateCalculator::onSeekStarted()
{
    _liveStallWait.cancel();
    _playedPastAccurateEnd = false;
    // A position held for the next start is out of date once a seek really begins; kept, it would
    // pull that start back to the older place.
    _heldPosition = runtime::NaN;
    if (setPlayerState(State::WAITING) && _announcer->send(HostEvent::SEEKING))
        _announcer->send(HostEvent::WAITING);
}

void PlayerStateCalculator::onSeekComplete()
{
    // The action is resolved after the event, so one that the host sets while it hears SEEKED
    // still counts.
    if (_announcer->send(HostEvent::SEEKED))
        resolveActionAfterWaiting();
}

void PlayerStateCalculator::onBufferingStarted()
{
    // A loading state has to survive buffering, because onBufferingComplete looks for it to decide
    // that the player becomes READY.
    if (isLoadingState() || _playerState == State::UNINITIALISED)
        return;
    // This is the position from which onProgress measures whether the stream has moved on.
    _bufferingStartTime = _timeHelper->mediaData()->rawCurrentTime();
    if (setPlayerState(State::WAITING))
        _announcer->send(HostEvent::WAITING);
}

bool PlayerStateCalculator::onBufferingComplete()
{
    _liveStallWait.cancel();
    // The end of buffering must not lift an error. The result is true because nobody has objected.
    if (_playerState == State::ERROR)
        return true;
    // Comparisons with NaN are false, so this switches off the proof of playing in onProgress
    // until buffering starts again.
    _bufferingStartTime = runtime::NaN;

    // Both values mean that a playlist has arrived. READY is set here only when no plug-ins are
    // awaited; for a withheld playlist publishPlaylist does it later. A pending SetReady is passed
    // over, because it belongs to a seek and onSeekComplete resolves it; the buffering on the way
    // there must not use it up.
    if (_loadCheck == LoadCheck::Withheld || _loadCheck == LoadCheck::Complete) {
        if (!_loadingPlugins && isLoadingState()) {
            if (!setPlayerState(State::READY))
                return false;
        } else if (!_startingToPlay && _actionAfterWaiting != AfterWaiting::SetReady && !resolveActionAfterWaiting()) {
            return false;
        }
    }
    return !_playing || _announcer->send(HostEvent::PLAYING, _item);
}

void PlayerStateCalculator::onProgress(const DorvakBaseProgressEvent& progress)
{
    // This comes before the check for seeking, so even a report made during a seek ends the use of
    // the requested time.
    _seekingTime = runtime::NaN;
    const auto& data = progress.data();
    if (data->isSeeking)
        return;

    // If buffering began at 40, a report at 41 proves nothing yet, but one at 41.2 sets PLAYING
    // and completes the buffering. That resets the start to NaN, so it happens once for each time
    // the stream buffers.
    const bool hasPlayedOn = !data->isLive && data->rawCurrentTime() > _bufferingStartTime + PROOF_OF_PLAYING;
    if (hasPlayedOn && !(setPlayerState(State::PLAYING) && onBufferingComplete()))
        return;
    // The pause times are compared with the helper's clock, so it has to take the new position
    // first.
    if (_announcer->callOut([&] { _timeHelper->setMediaData(data); }))
        checkPauseTimes();
}

void PlayerStateCalculator::checkPauseTimes()
{
    const double now = _timeHelper->timeData()->currentTime;
    // Holding the list itself keeps it alive through the pause and shows afterwards whether it has
    // been replaced.
    const auto times = _pauseTimes;
    // A pause time of 10 is reached by a report from 10 up to, but not including, 10.33. If the
    // reports jump from 9.9 to 10.5, it is passed without a pause and stays in the list.
    const auto due = std::ranges::find_if(
        *times, [&](double time) { return time <= now && now < time + PAUSE_WINDOW; }, &Value::toNumber);
    if (due == times->end())
        return;

    // It is erased before the pause. Otherwise a report at 10.2 after a quick resume would pause
    // the player again for the same time.
    times->erase(due);
    // The host may answer the pause with its next list.
    if (_announcer->callOut([&] { mediaPlayer()->pause(); }) && times == _pauseTimes)
        _announcer->store(Context::PAUSE_TIMES, times, Announcer::Force::Yes);
}

void PlayerStateCalculator::onMetaData(DorvakBaseMetaDataEvent& metaData)
{
    // The host hears first, then the metadata is stored, and this object's own listeners come
    // last, when the stored record is already up to date.
    _liveStallWait.cancel();
    if (_announcer->send(HostEvent::LOADED_META_DATA, metaData.data()) && onAttemptingPlay(metaData))
        dispatchEvent(metaData);
}

bool PlayerStateCalculator::onAttemptingPlay(const DorvakBaseMetaDataEvent& metaData)
{
    PexaLogger::updateMetadata(metaData.data());
    return _announcer->store(Context::STREAM_META_DATA, metaData.data(), Announcer::Force::Yes);
}

void PlayerStateCalculator::onError(const DorvakBaseErrorEvent& error)
{
    reportError(error.data());
}

bool PlayerStateCalculator::reportError(const std::shared_ptr<playback::QuelmError>& error)
{
    const bool isCritical = error->severity == playback::Severity::CRITICAL;
    // A playlist still waiting for the plug-ins is dropped, or the end of their loading would
    // publish it and put READY in place of the error.
    if (isCritical)
        _deferredPlaylist.reset();

    const bool starves = error->code == ErrorCodes::error_2004 && _playerState == State::WAITING;
    if (starves && !_announcer->broadcast(PlayerEvent(PlayerEvent::PLAYBACK_UNRELIABLE)))
        return false;
    // The error is stored before the state changes, so whoever reacts to ERROR can read what
    // happened.
    if (!_announcer->store(Context::PLAYER_ERROR, error, Announcer::Force::Yes))
        return false;
    // An error that is not critical leaves the state alone, and so does a critical one during a
    // recovery attempt. Both count as success for the caller.
    return !isCritical || _playerState == State::ERROR_RECOVERY_ATTEMPT || setPlayerState(State::ERROR);
}

void PlayerStateCalculator::onVolumeChange()
{
    // The host gets one number, so muting is reported to it as 0. At a volume of 0.7 and muted it
    // hears 0, while the broadcast carries 0.7 together with the mute flag.
    if (!_announcer->send(HostEvent::VOLUME_CHANGE, _mediaPlayer->mute() ? 0 : _mediaPlayer->floatVolume()))
        return;
    _announcer->broadcast(
        PlayerVolumeEvent(PlayerVolumeEvent::VOLUME_CHANGE, _mediaPlayer->floatVolume(), _mediaPlayer->mute()));
}

void PlayerStateCalculator::onMediaInfo(DorvakBaseMediaEvent& info)
{
    if (_announcer->send(HostEvent::INFO, info.data()))
        _announcer->broadcast(info);
}

void PlayerStateCalculator::onLiveStall()
{
    // Further stall reports do not restart the wait, so the ten seconds count from the first one.
    if (!_liveStallWait.pending())
        _liveStallWait.start(LIVE_STALL_DELAY, {this, &PlayerStateCalculator::onLiveStallElapsed});
}

void PlayerStateCalculator::onLiveResume()
{
    _liveStallWait.cancel();
}

void PlayerStateCalculator::onLiveStallElapsed()
{
    // A channel comes back; a webcast is over, and can be offered again when its start is known.
    if (_item && _item->simulcast)
        return;
    const auto webcast = _announcer->dataStore().getData(Context::WEBCAST_DATA);
    if (webcast && Value(webcast->accurateStartTime).truthy()) {
        // The action is set before the seek, since the seek may complete within the call and
        // onSeekComplete would then find nothing to resolve.
        _actionAfterWaiting = AfterWaiting::SetReady;
        seekTo(webcast->accurateStartTime);
    } else if (_announcer->callOut([&] { mediaPlayer()->stop(); })) {
        // A clone is reported, so that the lookup's own entry is not shared with the record.
        reportError(playback::DorvakBaseErrorLookup::getErrorByCode(ErrorCodes::error_1007).clone());
    }
}

} // namespace player
