/*
 * Takes one connection through an adaptive player, from setup to teardown. playSupplierConnection
 * hands a media element to the player; its Ready state leads to onReady, which hooks up the stream
 * and announces the connection, and the owner then calls startStream. The first Playing state runs
 * startMedia, which adds the remaining listeners and the periodic timers. Listeners may tear the
 * controller down during an event, which nulls _mediaPlayer, so code that goes on afterwards
 * checks a returned bool or the player itself.
 */
#include "playback/controllers/adaptive/AbstractHDSPlaybackController.h"

#include "core/Utils.h"
#include "playback/controllers/adaptive/FrameworkErrorLookup.h"
#include "playback/controllers/adaptive/HDSMediaFactory.h"
#include "playback/controllers/adaptive/HDSPlaybackControllerEvent.h"
#include "playback/controllers/stream/MetaDataReader.h"
#include "playback/model/SupplierData.h"
#include "runtime/base/Log.h"
#include "runtime/media/MediaClient.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/adaptive/AdaptivePlayer.h"
#include "runtime/media/adaptive/MediaElement.h"
#include "runtime/media/adaptive/MediaResource.h"

namespace playback {

namespace {

using Controller = AbstractHDSPlaybackController;
using Notification = runtime::AdaptivePlayerEvent;
using PlayState = runtime::AdaptivePlayer::PlayState;
using State = runtime::AdaptivePlayer::State;

constexpr std::string_view META_DATA_MESSAGE = runtime::IMediaClient::ON_META_DATA;
constexpr std::string_view TIME_CODE_MESSAGE = "onFI";

/// The player says 0 for a side that it does not know, and the records NaN.
double sideOrNone(int pixels)
{
    return pixels > 0 ? pixels : runtime::NaN;
}

} // namespace

AbstractHDSPlaybackController::AbstractHDSPlaybackController(
    std::string_view currentSupplier, bool enableBitrateSwitching, double minSeekTimeS)
    : _currentSupplier(currentSupplier)
    , _enableBitrateSwitching(enableBitrateSwitching)
    , _minSeekTime(minSeekTimeS)
    , _mediaPlayer(runtime::make<runtime::AdaptivePlayer>())
{
}

void AbstractHDSPlaybackController::setLoop(bool loop)
{
    PlaybackControllerBase::setLoop(loop);
    if (_mediaPlayer)
        _mediaPlayer->setLoop(loop);
}

double AbstractHDSPlaybackController::volume() const
{
    return _mediaPlayer ? _mediaPlayer->volume() : runtime::NaN;
}

void AbstractHDSPlaybackController::setVolume(double volume)
{
    if (_mediaPlayer)
        _mediaPlayer->setVolume(volume);
}

// A pause that the player cannot carry out is fatal: dispatchErrorEvent destroys the play before
// it reports the error. The same holds for resume.
void AbstractHDSPlaybackController::pause()
{
    if (!_mediaPlayer || !_mediaPlayer->canPause())
        return dispatchErrorEvent(ErrorCodes::error_4001);
    _mediaPlayer->pause();
}

void AbstractHDSPlaybackController::resume()
{
    if (!_mediaPlayer || !_mediaPlayer->canPlay())
        return dispatchErrorEvent(ErrorCodes::error_4002);
    _mediaPlayer->play();
}

void AbstractHDSPlaybackController::stop()
{
    if (!_mediaPlayer)
        return dispatchErrorEvent(ErrorCodes::error_4034);
    // Tearing down first removes the player's listeners, so its own stop cannot reach
    // onPlayStateStopped and STOPPED is not sent from there as well. A second call finds no player
    // and raises the error instead.
    destroy();
    runtime::trace("stop CALLED");
    announce(PlaybackControllerEvent::STOPPED);
}

void AbstractHDSPlaybackController::switchToSupplierConnection(std::shared_ptr<SupplierConnection>, double)
{
    dispatchErrorEvent(ErrorCodes::error_4001);
}

void AbstractHDSPlaybackController::playSupplierConnection(
    std::shared_ptr<SupplierConnection> connection, double offsetS)
{
    // A connection that is already set makes a further call do nothing, without an error.
    if (!connection || _supplierConnection || !_mediaPlayer)
        return;
    _supplierConnection = std::move(connection);
    _playbackOffset = offsetS;
    _pendingSeekAfterPlay = offsetS > 0;
    _waitingForConnection = true;
    _mediaElement =
        HDSMediaFactory().createMediaElement(std::make_shared<runtime::MediaResource>(_supplierConnection->href));

    configurePlayer();
    listenToPlayer();
    // Runs until startMedia cancels it, so the 35 s cover the connection, the owner's call to
    // startStream and the first buffering together.
    _playTimeout.start(PLAY_TIMEOUT, {this, [this] { dispatchErrorEvent(ErrorCodes::error_4007); }});
    // The listeners are in place by now, so no state change caused by setMedia is missed. A
    // listener that ends the play during CONNECT_ATTEMPT leaves no player to give the media to.
    if (announce(PlaybackControllerEvent::CONNECT_ATTEMPT))
        _mediaPlayer->setMedia(_mediaElement);
}

void AbstractHDSPlaybackController::configurePlayer()
{
    // Play and switching stay off until startStream, which gives the owner time to choose the
    // first rung. The small buffer lets the picture appear sooner.
    _mediaPlayer->setAutoPlay(false);
    _mediaPlayer->setAutoRewind(false);
    _mediaPlayer->setMuted(false);
    _mediaPlayer->setAutoSwitch(false);
    _mediaPlayer->setBufferTime(SMALL_BUFFER);
}

// Play state, seeking and buffering are left out here: startMedia adds them, so their changes
// during the start are not announced.
void AbstractHDSPlaybackController::listenToPlayer()
{
    using Event = PlaybackControllerEvent;

    _playerEvents = core::EventHandler(_mediaPlayer);
    _playerEvents.add(Notification::STATE_CHANGE, {this, &Controller::onStateChange});
    _playerEvents.add(Notification::COMPLETE, {this, &Controller::onComplete});
    _playerEvents.add(runtime::MediaErrorEvent::MEDIA_ERROR, {this, &Controller::onMediaError});
    _playerEvents.add(Notification::SWITCHING_CHANGE, {this, &Controller::onSwitchingChange});
    _playerEvents.add(Notification::VOLUME_CHANGE, {this, [this] { announce(Event::VOLUME_CHANGE, volume()); }});
    _playerEvents.add(
        Notification::MUTED_CHANGE, {this, [this] { announce(Event::MUTE_CHANGE, _mediaPlayer->muted()); }});
    _playerEvents.add(Notification::LIVE_STALL, {this, [this] { announce(Event::LIVE_STALL); }});
    _playerEvents.add(Notification::LIVE_RESUME, {this, [this] { announce(Event::LIVE_RESUME); }});
}

void AbstractHDSPlaybackController::onStateChange()
{
    // Every state change interrupts the wait for a settled bitrate, and onPlaying begins it anew.
    // If buffering comes 15 s into the 20 s, the full 20 s count again once playing resumes.
    _stabilisation.cancel();
    switch (_mediaPlayer->state()) {
    case State::Ready:
        return onReady();
    case State::Buffering:
        return onBuffering();
    case State::Playing:
        return onPlaying();
    default:
        return;
    }
}

void AbstractHDSPlaybackController::onReady()
{
    // The exchange lets the connection be announced once, however often the player becomes ready.
    // A throttling state that is already set is passed on each time.
    if (std::exchange(_waitingForConnection, false)) {
        setNetClientHandlers();
        populateDataFromMediaElement();
        // populateDataFromMediaElement returns nothing, so the player is checked here in case a
        // listener to its event tore the controller down.
        if (!_mediaPlayer
            || !send(HDSPlaybackControllerEvent(HDSPlaybackControllerEvent::MEDIA_ELEMENT_READY, _mediaElement))
            || !announce(PlaybackControllerEvent::CONNECT_SUCCESS))
            return;
    }
    if (_throttlingState == "throttle" || _throttlingState == "paused")
        _mediaPlayer->notifyThrottled();
}

void AbstractHDSPlaybackController::setNetClientHandlers()
{
    const auto& stream = _mediaElement->stream();
    _streamEvents = core::EventHandler(stream);
    _streamEvents.add(runtime::QualityEvent::QUALITY_UPDATE, {this, &Controller::onQOS});
    _streamEvents.add(runtime::StatusEvent::STATUS, {this, &Controller::onNetStatus});
    stream->addHandler(META_DATA_MESSAGE, {this, &Controller::onMetaData});
    stream->addHandler(TIME_CODE_MESSAGE, {this, &Controller::onTimeCode});
}

void AbstractHDSPlaybackController::populateDataFromMediaElement()
{
    if (_mediaPlayer->isMultiBitrate())
        send(HDSPlaybackControllerEvent(HDSPlaybackControllerEvent::MEDIA_ITEMS_POPULATED, _mediaElement->resource()));
}

void AbstractHDSPlaybackController::startStream()
{
    // Cleared so that startMedia can tell whether the stream has sent metadata of its own since
    // this call.
    _streamMetaData = nullptr;
    if (!_mediaPlayer)
        return;
    _mediaPlayer->setAutoSwitch(_enableBitrateSwitching);
    _mediaPlayer->play();
}

void AbstractHDSPlaybackController::onPlaying()
{
    // The order matters: the media must have started before BUFFER_FULL goes out, and a finished
    // seek is reported last, when the picture is moving again. Each step may end the play, and a
    // false result stops the rest.
    if (!_mediaStarted && !startMedia())
        return;
    if (_isBuffering && !_mediaPlayer->buffering() && !endBuffering())
        return;
    // onBuffering shrank the buffer, so a settled bitrate gets its large one back at once. An
    // unsettled one has to wait for the stability timer.
    if (_isABRStable)
        _mediaPlayer->setBufferTime(LARGE_BUFFER);
    awaitStability();
    if (_isSeekFinished)
        setSeekComplete();
}

bool AbstractHDSPlaybackController::startMedia()
{
    // A time code that came with the first buffer began the start seek before its end could be listened for.
    _isSeekFinished = _pendingSeekAfterPlay && isSeekInProgress();
    _mediaStarted = true;
    // The stream has sent no metadata, so a record with the player's own picture size goes through
    // onMetaData. That way META_DATA still comes before MEDIA_STARTED.
    if (!_streamMetaData) {
        onMetaData(runtime::Value::record(
            {{"width", sideOrNone(_mediaPlayer->mediaWidth())}, {"height", sideOrNone(_mediaPlayer->mediaHeight())}}));
        if (!_mediaPlayer)
            return false;
    }

    _playerEvents.add(Notification::PLAY_STATE_CHANGE, {this, &Controller::onPlayStateChange});
    _playerEvents.add(Notification::SEEKING_CHANGE, {this, &Controller::onSeekingChange});
    _playerEvents.add(Notification::BUFFERING_CHANGE, {this, &Controller::onBufferingChange});
    _playTimeout.cancel();
    _infoTimer.repeat(INFO_INTERVAL, {this, &Controller::updateInfo});
    startProgressTimer();

    if (_pendingSeekAfterPlay)
        scheduleStartSeek();
    else
        announce(PlaybackControllerEvent::MEDIA_STARTED);
    // The announcement or the start seek may have torn the controller down, and onPlaying uses the
    // player straight after this.
    return _mediaPlayer != nullptr;
}

void AbstractHDSPlaybackController::onPlayStateChange()
{
    switch (_mediaPlayer->playState()) {
    case PlayState::Paused:
        runtime::trace("onPlayStateChange:paused");
        return onPlayStatePaused();
    case PlayState::Stopped:
        runtime::trace("onPlayStateChange:stopped");
        return onPlayStateStopped();
    case PlayState::Playing:
        runtime::trace("onPlayStateChange:playing");
        return onPlayStatePlaying();
    }
}

void AbstractHDSPlaybackController::onPlayStatePaused()
{
    announce(PlaybackControllerEvent::PAUSED);
}

void AbstractHDSPlaybackController::onPlayStateStopped()
{
    runtime::trace("in onPlayStateStopped");
    // Set by onNetStatus after a lost fragment, for which a warning has already gone out. It stays
    // set until the player plays again, so the stop in between is not announced.
    if (_waitingForStopped)
        return;
    runtime::trace("dispatching stopped");
    announce(PlaybackControllerEvent::STOPPED);
}

void AbstractHDSPlaybackController::onPlayStatePlaying()
{
    _waitingForStopped = false;
    announce(PlaybackControllerEvent::RESUMED);
}

void AbstractHDSPlaybackController::onBufferingChange()
{
    if (_mediaPlayer->buffering()) {
        _isBuffering = true;
        announce(PlaybackControllerEvent::BUFFER_EMPTY);
    } else if (_isBuffering) {
        // Runs only if BUFFER_EMPTY is still unanswered, as onPlaying or onProgressTimer may
        // already have sent BUFFER_FULL.
        endBuffering();
    }
}

bool AbstractHDSPlaybackController::endBuffering()
{
    // Cleared before the event, so that a listener which leads back here cannot cause a second
    // BUFFER_FULL.
    _isBuffering = false;
    return announce(PlaybackControllerEvent::BUFFER_FULL);
}

// The player and its listeners stay in place, so reaching the end does not use up the controller
// the way destroy does.
void AbstractHDSPlaybackController::onComplete()
{
    stopProgressTimer();
    _infoTimer.cancel();
    announce(PlaybackControllerEvent::MEDIA_COMPLETE);
}

void AbstractHDSPlaybackController::onMediaError(const runtime::MediaErrorEvent& failure)
{
    dispatchErrorEvent(FrameworkErrorLookup::getInternalCode(failure.error()));
}

void AbstractHDSPlaybackController::onNetStatus(const runtime::StatusEvent& status)
{
    runtime::trace("onNetStatus:" + status.code());
    if (status.code() != runtime::AdaptiveStream::FRAGMENT_ERROR)
        return;
    // Set before the warning, so it already holds if the player stops while listeners are being
    // told. Other status codes are only traced.
    _waitingForStopped = true;
    raise(ErrorCodes::error_4040);
}

void AbstractHDSPlaybackController::onMetaData(const runtime::Value& info)
{
    _streamMetaData = readEncoding(info);
    // The rung comes before the message's own size, which therefore wins: a rung of 1280 and a
    // message of 1920 give a width of 1920. Without a number in the message, the rung's value
    // stays.
    describeCurrentRung(*_streamMetaData);
    if (core::Utils::isNumber(info["width"]))
        _streamMetaData->width = info["width"].toNumber();
    if (core::Utils::isNumber(info["height"]))
        _streamMetaData->height = info["height"].toNumber();
    _streamMetaData->duration = _mediaPlayer->duration();
    _streamMetaData->transferFormat = StreamMetaData::TRANSFERFORMAT_HDS;
    _streamMetaData->cdn = _currentSupplier;
    announce(PlaybackControllerEvent::META_DATA, _streamMetaData);
}

void AbstractHDSPlaybackController::describeCurrentRung(StreamMetaData& metaData) const
{
    if (!_mediaPlayer->isMultiBitrate())
        return;
    const auto item = _mediaElement->resource()->streamItems().at(_mediaPlayer->currentIndex());
    metaData.bitrate = item.bitrate;
    metaData.width = sideOrNone(item.width);
    metaData.height = sideOrNone(item.height);
}

void AbstractHDSPlaybackController::startProgressTimer()
{
    // A timer that is already running is left alone, so repeated calls do not push back the next
    // report.
    if (!_progressTimer.pending())
        _progressTimer.repeat(PROGRESS_INTERVAL, {this, &Controller::onProgressTimer});
}

void AbstractHDSPlaybackController::onProgressTimer()
{
    if (_pendingSeekAfterPlay)
        return;
    populateMediaData();
    // populateMediaData is virtual, and an override may send events that end the play.
    if (!_mediaPlayer)
        return;

    // During a seek, a time other than the target shows that the stream is moving again: with a
    // target of 120, a time of 120 still waits and 120.5 ends the buffering. The first test is
    // needed because _currentSeekOffset is otherwise NaN, which differs from every number.
    const bool leftSeekTarget = isSeekInProgress() && StreamClock::timeOf(*_mediaPlayer) != _currentSeekOffset;
    if (_isBuffering && leftSeekTarget && !endBuffering())
        return;
    // A live stream at position 0 reports no progress, while a recording at 0 does.
    if (!_mediaData->isLive || _mediaPlayer->currentTime() != 0)
        announce(PlaybackControllerEvent::PROGRESS_EVENT, _mediaData);
}

void AbstractHDSPlaybackController::populateMediaData()
{
    if (!_mediaPlayer)
        return;
    _mediaData->currentDuration = _mediaPlayer->duration();
    _mediaData->isSeeking = isSeekInProgress();
    _mediaData->isPaused = _mediaPlayer->paused();
    _mediaData->bytesLoaded = _mediaPlayer->bytesLoaded();
    _mediaData->bytesTotal = _mediaPlayer->bytesTotal();
    _clock.tick(*_mediaPlayer, _currentSeekOffset);
    _clock.fill(*_mediaData);
}

void AbstractHDSPlaybackController::updateInfo()
{
    const auto info = _mediaElement->stream()->info();
    // A running mean that needs no stored samples: an average of 4 after three events and a new
    // value of 8 give (4 * 3 + 8) / 4 = 5.
    _averageBufferLength = (_averageBufferLength * _numInfoEvents + info.bufferLength) / (_numInfoEvents + 1);
    ++_numInfoEvents;
    announce(PlaybackControllerEvent::INFO,
        runtime::Value::record({
            {"droppedFrames", info.droppedFrames},
            {"bufferLength", info.bufferLength},
            {"averageBufferLength", _averageBufferLength},
            {"videoBufferLength", info.videoBufferLength},
            {"audioBufferLength", info.audioBufferLength},
            {"currentBytesPerSecond", info.playbackBytesPerSecond},
            {"currentFPS", info.currentFps},
        }));
}

void AbstractHDSPlaybackController::dispatchErrorEvent(std::int32_t code)
{
    // By the time listeners hear of the error, the player and the connection are already released.
    destroy();
    raise(code);
}

void AbstractHDSPlaybackController::destroy()
{
    endPlay();
    // Must run while _mediaElement is still set, because the stream handlers are removed through
    // it. It also comes before setMedia(nullptr), so state changes from unloading find no
    // listener, and no timer fires on a missing player or element.
    clearTimersAndListeners();
    if (const auto player = std::exchange(_mediaPlayer, nullptr))
        player->setMedia(nullptr);
    _mediaElement = nullptr;
    _supplierConnection = nullptr;
    _waitingForConnection = _mediaStarted = _isSeekFinished = _pendingSeekAfterPlay = false;
}

void AbstractHDSPlaybackController::clearTimersAndListeners()
{
    for (auto* timer :
        {&_playTimeout, &_timeCodeTimeout, &_progressTimer, &_infoTimer, &_stabilisation, &_criticalCheck})
        timer->cancel();
    _playerEvents.removeAllListeners();
    _streamEvents.removeAllListeners();
    // These two handlers were added to the stream directly and not through _streamEvents, so they
    // are removed by hand, with the same message names and methods as in setNetClientHandlers. The
    // element is null if nothing was ever played.
    if (const auto stream = _mediaElement ? _mediaElement->stream() : nullptr) {
        stream->removeHandler(META_DATA_MESSAGE, {this, &Controller::onMetaData});
        stream->removeHandler(TIME_CODE_MESSAGE, {this, &Controller::onTimeCode});
    }
}

} // namespace playback
