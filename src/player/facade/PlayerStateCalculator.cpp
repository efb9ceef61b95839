/*
 * Turns requests to play, pause, stop and seek into calls on the active player object, and keeps
 * the playback state that it stores for others to read. A start passes from `playAndSet` through
 * the cancelable START_REQUESTED event to WAITING, and then to the player object. A pause or stop
 * that comes during the wait is only noted in `_actionAfterWaiting`, for
 * `resolveActionAfterWaiting` to carry out. Calls out can let the host act in between, so fields
 * are set before them and compared or tested afterwards.
 */
#include "player/facade/PlayerStateCalculator.h"

#include "player/context/PlayerEvents.h"
#include "player/facade/Announcer.h"
#include "player/facade/IVantorplayer.h"
#include "player/facade/SeekHelper.h"
#include "player/facade/TimeHelper.h"

#include <algorithm>
#include <cmath>

namespace player {

using runtime::Value;
using State = PlayerStateConstants;

namespace {

/// Where a stream starts, in seconds into its window, when its old position has slid out of the window.
constexpr double WINDOW_ENTRY_TIME = 10;

} // namespace

PlayerStateCalculator::PlayerStateCalculator(std::shared_ptr<Announcer> announcer)
    : _announcer(std::move(announcer))
{
}

void PlayerStateCalculator::onCreated()
{
    EventDispatcher::onCreated();
    _timeHelper = runtime::make<TimeHelper>(_announcer, runtime::Callback<>(this, &PlayerStateCalculator::webcastStop));
    // Stored directly, because `setPlayerState` returns early when the state is unchanged and
    // would never publish the initial one.
    _announcer->store(ApplicationContext::PLAYER_STATE, _playerState);
}

void PlayerStateCalculator::destroy()
{
    _announcer->supersede();
    _playerEvents = {};
    _mediaPlayer = nullptr;
    _deferredPlaylist.reset();
    _stoppedDelay.cancel();
    _liveStallWait.cancel();
    _playlistNotices.clear();
}

bool PlayerStateCalculator::setPlayerState(std::string_view state)
{
    // No change counts as success, so callers carry on, but nothing is stored again.
    if (state == _playerState)
        return true;
    // The new state is in place before listeners are added or anyone is told. Leaving the cast
    // block brings the listeners back here, as a change of player does in `setMediaPlayer`.
    if (std::exchange(_playerState, state) == State::BLOCKED_BY_CASTING)
        addEventListeners();
    return _announcer->store(ApplicationContext::PLAYER_STATE, _playerState);
}

bool PlayerStateCalculator::isLoadingState() const
{
    return _playerState == State::INITIALISING || _playerState == State::LOADING_PLAYLIST;
}

bool PlayerStateCalculator::itemIsLive() const
{
    return _item && _item->isLive;
}

void PlayerStateCalculator::setMediaPlayer(std::shared_ptr<IVantorplayer> player)
{
    if (player == _mediaPlayer)
        return;
    _mediaPlayer = std::move(player);
    // Each new player object gets the pause times, so they survive the move to a cast device and
    // back.
    _mediaPlayer->setPauseAt(_pauseTimes);
    _playerEvents = core::EventHandler(_mediaPlayer);
    addEventListeners();
}

void PlayerStateCalculator::setPauseTimes(std::shared_ptr<runtime::List> times)
{
    // A null list becomes an empty one, so the sort has something to work on. The sort reorders
    // the given list itself: 5, 0, 10 becomes 0, 10, 5, as "10" comes before "5" in text.
    _pauseTimes = times ? std::move(times) : std::make_shared<runtime::List>();
    // Only the place of a 0 matters, and by its text it comes first.
    std::ranges::stable_sort(*_pauseTimes, {}, &Value::toText);
    _mediaPlayer->setPauseAt(_pauseTimes);
}

void PlayerStateCalculator::playAndSet(double time)
{
    // While playing, a start with a time is a seek, and one without a time does nothing.
    if (_playerState == State::PLAYING) {
        if (!std::isnan(time))
            seekTo(time);
        return;
    }
    // Asked before the held position is taken, so a refused start leaves it for the next attempt.
    if (!mayStart())
        return;

    // The held position is used up either way. With 120 held, a start without a time begins at
    // 120; a start at 30 begins at 30 and 120 is forgotten.
    if (const double held = std::exchange(_heldPosition, runtime::NaN); std::isnan(time))
        time = held;
    if (itemIsLive() && !_item->isLiveRewind)
        time = runtime::NaN;

    const auto times = _timeHelper->timeData();
    const auto webcast = _announcer->dataStore().getData(ApplicationContext::WEBCAST_DATA);
    // Replays a webcast that ran past its end from its accurate start, counted from the start of
    // the stream: 1000 with a stream start of 940 gives 60.
    if (_playedPastAccurateEnd && std::isnan(time) && webcast) {
        _playedPastAccurateEnd = false;
        time = webcast->accurateStartTime - times->streamStart;
    } else if (Value(time).truthy() && !_timeHelper->showTime(time)) {
        return;
    }
    // For example, a current time of 30 with an earliest seek of 50 can no longer be resumed, so
    // the stream starts at 10.
    if (std::isnan(time) && times->currentTime < times->earliestSeek)
        time = WINDOW_ENTRY_TIME;

    if (!_announcer->broadcast(PlayerEvent(PlayerEvent::PLAY_REQUESTED)))
        return;
    // Set before the state change and the call, since both can set off reactions that read these
    // fields.
    _startingToPlay = true;
    _expectedPause = ExpectedPause::None;
    _seekingTime = time;
    if (setPlayerState(State::WAITING))
        mediaPlayer()->play(time);
}

bool PlayerStateCalculator::mayStart()
{
    // The player object would play a playlist that nobody has been able to judge.
    if (_loadCheck == LoadCheck::Withheld)
        return false;
    return dispatchEvent(runtime::Event(START_REQUESTED, runtime::Bubbles::No, runtime::Cancelable::Yes));
}

// During a wait the last request wins: a stop after a pause replaces it. Media that cannot be
// paused is stopped instead.
void PlayerStateCalculator::pause()
{
    if (_playerState == State::WAITING)
        _actionAfterWaiting = AfterWaiting::Pause;
    else if (_timeHelper->mediaInfo()->canPause())
        mediaPlayer()->pause();
    else
        mediaPlayer()->stop();
}

void PlayerStateCalculator::stop()
{
    if (_playerState == State::WAITING)
        _actionAfterWaiting = AfterWaiting::Stop;
    else
        mediaPlayer()->stop();
}

void PlayerStateCalculator::toggle()
{
    if (std::ranges::count(State::PLAYABLE_STATES, _playerState) == 0)
        return;
    if (_playing)
        pause();
    else
        playAndSet(runtime::NaN);
}

void PlayerStateCalculator::seekTo(double displayTime)
{
    // The helper chooses between a start and a seek. Only the seek asks `showTime` here, because
    // `playAndSet` makes its own check.
    const SeekHelper target(displayTime, *_timeHelper->timeData(), _playerState);
    if (target.play())
        playAndSet(target.time());
    else if (target.seek() && _timeHelper->showTime(displayTime))
        mediaPlayer()->seekTo(target.time());
}

void PlayerStateCalculator::pauseAtPosition(double time)
{
    // Both fields are set first, as the seek may be answered inside the call. A position still
    // held afterwards serves the next start without a time.
    _actionAfterWaiting = AfterWaiting::Pause;
    _heldPosition = time;
    // A seek that begins takes the position. Otherwise no wait will end, and the pause is due now.
    if (_announcer->callOut([&] { mediaPlayer()->seekTo(time); }) && !std::isnan(_heldPosition))
        resolveActionAfterWaiting();
}

bool PlayerStateCalculator::resolveActionAfterWaiting()
{
    // Taken out before any call, so that a wait ending again inside one cannot repeat the action.
    const auto action = std::exchange(_actionAfterWaiting, AfterWaiting::Nothing);
    if (action == AfterWaiting::Nothing)
        return setPlayerState(_playing ? State::PLAYING : State::PAUSED);

    if (action == AfterWaiting::SetReady && _playing)
        _expectedPause = ExpectedPause::IntoReady;
    // `_playing` is set ahead of the call so that a change during it shows: if Play is answered
    // with a pause, the flag no longer matches `plays`, and the state is left alone.
    const bool plays = _playing = action == AfterWaiting::Play;
    const bool goesOn = _announcer->callOut([&] {
        if (plays)
            mediaPlayer()->play();
        else if (action == AfterWaiting::Stop)
            mediaPlayer()->stop();
        else
            mediaPlayer()->pause();
    });
    // A host that has answered with the opposite command has had the last word.
    if (!goesOn || _playing != plays)
        return goesOn;
    // Pause and Stop both end in PAUSED; only SetReady gives READY.
    return setPlayerState(plays ? State::PLAYING : action == AfterWaiting::SetReady ? State::READY : State::PAUSED);
}

void PlayerStateCalculator::treatAsStopped()
{
    if (onMediaComplete())
        onPlaylistComplete();
}

void PlayerStateCalculator::webcastStop()
{
    // Remembered for `playAndSet`, which then replays from the accurate start. The stop alone does
    // not complete the item, so `treatAsStopped` follows.
    _playedPastAccurateEnd = true;
    if (_announcer->callOut([&] { mediaPlayer()->stop(); }))
        treatAsStopped();
}

} // namespace player
