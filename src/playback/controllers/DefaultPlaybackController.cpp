/*
 * Plays one supplier connection at a time and reports to its owner through events. A full play
 * tears everything down, connects, and on success creates the stream, hooks up its listeners and
 * starts it; one timer guards the connecting and another the start of play. A switch to another
 * connection keeps the open stream and hands the move to the switcher. Both routes pass through
 * takeOver, which resets the state that belongs to one connection. Where more work follows an
 * announcement, its result is tested first.
 */
#include "playback/controllers/DefaultPlaybackController.h"

#include "playback/controllers/net/DorvakNetConnection.h"
#include "playback/controllers/net/DorvakNetStream.h"
#include "playback/errors/ErrorCodes.h"
#include "playback/model/NetStatusEventCodes.h"
#include "playback/model/SupplierData.h"
#include "runtime/media/MediaConnection.h"
#include "runtime/media/StatusEvent.h"

#include <cmath>

namespace playback {

DefaultPlaybackController::DefaultPlaybackController(CdnRules rules)
    : _rules(rules)
{
}

double DefaultPlaybackController::volume() const
{
    // NaN tells a missing stream from one that is muted at 0.
    return _stream ? _stream->volume() : runtime::NaN;
}

void DefaultPlaybackController::setVolume(double volume)
{
    if (!_stream)
        return;
    _stream->setVolume(volume);
    announce(PlaybackControllerEvent::VOLUME_CHANGE);
}

void DefaultPlaybackController::destroy()
{
    endPlay();
    _playTimer.cancel();
    _connectionTimer.cancel();
    stopTimers();
    // Listeners are removed before the stream and the connection are released, so that events
    // raised by the closing do not reach a controller that is half cleared.
    _streamEvents.removeAllListeners();
    _serverEvents.removeAllListeners();
    _connectionEvents.removeAllListeners();
    // The switcher was given both objects in startStream, so it is detached while they still
    // exist.
    _switcher.detach();
    runtime::release(_stream);
    runtime::release(_connection);

    _supplierConnection.reset();
    _mediaStarted = false;
    _seek = Seek::None;
    _offsetS = 0;
}

void DefaultPlaybackController::playSupplierConnection(std::shared_ptr<SupplierConnection> connection, double offsetS)
{
    // The parameter holds its own reference, so the connection survives this call even if it is
    // the one now playing. With a null connection the call amounts to a destroy.
    destroy();
    if (!connection)
        return;
    // This comes before connect, which needs the subscription setting that takeOver works out. The
    // pointer is copied, not moved, because it is dereferenced below.
    takeOver(connection, offsetS);

    _connection = runtime::make<DorvakNetConnection>();
    _connectionEvents = core::EventHandler(_connection);
    _connectionEvents.add(NetConnectionEvent::ATTEMPT_EVENT, {this, &DefaultPlaybackController::onConnectionAttempt});
    _connectionEvents.add(NetConnectionEvent::SUCCESS_EVENT, {this, &DefaultPlaybackController::onConnectionSuccess});
    _connectionEvents.add(NetConnectionEvent::FAILURE_EVENT, {this, &DefaultPlaybackController::onConnectionFailure});
    _connectionEvents.add(NetConnectionEvent::FC_SUBSCRIBE_EVENT, {this, &DefaultPlaybackController::onFCSubscribe});
    // The timer starts before connect, so that an outcome reported from inside connect can still
    // cancel it.
    _connectionTimer.start(CONNECTION_TIMEOUT, {this, [this] { raise(ErrorCodes::error_3017); }});
    _connection->connect(*connection, _rules.isConnectionAuthorisedByDefault, _switcher.subscribes());
}

void DefaultPlaybackController::switchToSupplierConnection(
    std::shared_ptr<SupplierConnection> connection, double offsetS)
{
    if (!connection)
        return;
    // The stream exists only once a connection has succeeded, so a switch before that has nothing
    // to reuse and becomes a full play.
    if (!_stream)
        return playSupplierConnection(std::move(connection), offsetS);

    takeOver(std::move(connection), offsetS);
    _mediaStarted = false;
    _switcher.moveTo(*_supplierConnection, offsetS);
    announce(PlaybackControllerEvent::CONNECT_ATTEMPT);
}

void DefaultPlaybackController::pause()
{
    if (!isAvailable(ErrorCodes::error_2009))
        return;
    stopTimers();
    _stream->pause();
    // A file has no server to confirm it.
    if (_isProgressive)
        onPauseNotify();
}

void DefaultPlaybackController::resume()
{
    if (!isAvailable(ErrorCodes::error_2010))
        return;
    _endCheck->cancel();
    startProgress();
    _stream->resume();
    if (_isProgressive)
        onUnpauseNotify();
}

void DefaultPlaybackController::seekTo(double offsetS)
{
    // NaN is no position: it stands for a seek that has failed. The error follows only if the
    // announcement returns true.
    if (std::isnan(offsetS)) {
        if (endSeek(PlaybackControllerEvent::SEEK_FAILED))
            raise(ErrorCodes::error_2012);
        return;
    }
    if (!isAvailable(ErrorCodes::error_2011))
        return;

    prepareSeek();
    // The state is set before the announcement, so listeners already find the seek under way. They
    // may also call destroy, which releases the stream, so seekStream runs only when announce
    // returns true.
    _seek = Seek::UnderWay;
    if (announce(PlaybackControllerEvent::SEEK, offsetS))
        seekStream(offsetS);
}

void DefaultPlaybackController::stop()
{
    if (!_stream) {
        raise(ErrorCodes::error_2002);
        return;
    }
    endPlay();
    _playTimer.cancel();
    stopTimers();
    // The mark is set before the stream closes, so a status that the closing brings finds the play
    // already ended.
    _hasEnded = true;
    _stream->close();
}

void DefaultPlaybackController::switchSupplierConnection(std::shared_ptr<runtime::PlayOptions> options)
{
    if (!_switcher.request(std::move(options)))
        failSwitch();
}

void DefaultPlaybackController::takeOver(std::shared_ptr<SupplierConnection> connection, double offsetS)
{
    endPlay();
    _supplierConnection = std::move(connection);
    _offsetS = offsetS;
    _isLive = _supplierConnection->isLive;
    _isProgressive = _supplierConnection->isProgressive;
    const double durationS = _supplierConnection->duration;
    // Zero and NaN both mean that the length is not known, and are stored as -1; a duration of 90
    // stays 90.
    _currentDurationS = durationS == 0 || std::isnan(durationS) ? -1 : durationS;
    // A new object is made because progress events hand out this pointer, and a listener may still
    // hold the one of the previous connection.
    _mediaData = std::make_shared<MediaData>();
    _mediaData->isLive = _isLive;

    _paused = false;
    _hasEnded = false;
    _endHandshake.reset();
    _endCheck->cancel();
    // A subscription is asked for only when the rules require it and the stream is live; an
    // on-demand stream goes without.
    _switcher.setSubscribes(_rules.doesRequireFCSubscribeAttemptForLive && _isLive);
}

void DefaultPlaybackController::onConnectionAttempt()
{
    announce(PlaybackControllerEvent::CONNECT_ATTEMPT);
}

void DefaultPlaybackController::onConnectionSuccess()
{
    _connectionTimer.cancel();
    _bytesLoadedCompleteDispatched = false;
    // The stream has to exist before the event below, which carries it to the owner.
    startStream();
    dispatchEvent(PlaybackControllerEvent(PlaybackControllerEvent::CONNECT_SUCCESS, ConnectionData{_stream}));
}

void DefaultPlaybackController::onConnectionFailure()
{
    _connectionTimer.cancel();
    // The drop of the only candidate that ever connected loses the race too, but it is a loss of network like any
    // other.
    if (!_stream)
        raise(ErrorCodes::error_3008);
}

void DefaultPlaybackController::onFCSubscribe(const NetConnectionEvent& reply)
{
    _connectionTimer.cancel();
    // Any status other than not found counts as a subscription. Not found is tried again until the
    // switcher refuses, and only then becomes an error.
    if (reply.statusInfo() != NetStatusEventCodes::NETSTREAM_PLAY_STREAM_NOT_FOUND) {
        _switcher.onSubscribed();
    } else if (!_switcher.retrySubscription(_supplierConnection->identifier)) {
        raise(ErrorCodes::error_3014,
            "FC subscribe exceeded the subscriber threshold limit ("
                + std::to_string(StreamSwitcher::FC_SUBSCRIBE_ATTEMPT_THRESHOLD) + " attempts)");
    }
}

void DefaultPlaybackController::startStream()
{
    _stream = runtime::make<DorvakNetStream>(
        *_connection, ClientProxy::Handler(this, &DefaultPlaybackController::onAllCallBacks));
    _stream->setAuthorised(_rules.isStreamAuthorisedByDefault);
    // The buffer length is set before play starts, so that it applies from the first data on.
    setBufferTime(DEFAULT_START_BUFFER_LENGTH);

    // The connection and the stream each send status events, and both end in the same handler.
    _serverEvents = core::EventHandler(_connection->netConnection());
    _serverEvents.add(runtime::StatusEvent::STATUS, {this, &DefaultPlaybackController::onStatus});
    _streamEvents = core::EventHandler(_stream);
    _streamEvents.add(runtime::StatusEvent::STATUS, {this, &DefaultPlaybackController::onStatus});
    _streamEvents.add(runtime::AsyncErrorEvent::ASYNC_ERROR, {this, [this] { raise(ErrorCodes::error_3015); }});

    _switcher.attach(_connection, _stream, _supplierConnection->identifier);
    _stream->playConnection(*_supplierConnection);
    _playTimer.start(PLAY_TIMEOUT, {this, [this] { raise(ErrorCodes::error_3002); }});
}

bool DefaultPlaybackController::isAvailable(std::int32_t errorWhenLive)
{
    // Being live is tested first, so a live pause raises 2009 even without a stream, while an
    // on-demand one without a stream raises 2002. The error is raised here, and callers just
    // return.
    if (!_isLive && _stream)
        return true;
    raise(_isLive ? errorWhenLive : ErrorCodes::error_2002);
    return false;
}

void DefaultPlaybackController::prepareSeek()
{
    stopTimers();
    setBufferTime(DEFAULT_START_BUFFER_LENGTH);
}

void DefaultPlaybackController::seekStream(double offsetS)
{
    _switcher.setSwitching(false);
    // A seek after the end brings the media back to life, so the end mark must go.
    _hasEnded = false;
    _stream->seek(offsetS);
}

bool DefaultPlaybackController::endSeek(std::string_view outcome)
{
    // The state is cleared first, so that a seek which a listener starts from inside the event is
    // not wiped out afterwards.
    _seek = Seek::None;
    return announce(outcome);
}

void DefaultPlaybackController::seekToOffset()
{
    // The owner hears nothing of this seek, and the buffer that fills after it starts the media.
    const double offsetS = std::exchange(_offsetS, 0);
    prepareSeek();
    seekStream(offsetS);
}

void DefaultPlaybackController::failSwitch()
{
    // The switching state ends before the event, so a listener can ask for another switch at once.
    _switcher.setSwitching(false);
    announce(PlaybackControllerEvent::SWITCH_FAILED);
}

// The argument counts only for on-demand media with no resume pending; a live stream uses its own
// lengths, and a pending resume overrides both.
void DefaultPlaybackController::setBufferTime(double onDemandS)
{
    // A long buffer keeps the beginning of the programme from showing before the seek to the offset.
    if (isResumePending())
        _stream->setBufferTime(DEFAULT_AUTO_RESUME_BUFFER_LENGTH);
    else
        _stream->setBufferTime(_isLive ? liveBufferLength() : onDemandS);
}

double DefaultPlaybackController::liveBufferLength() const
{
    return audio() ? LIVE_AUDIO_PLAYBACK_BUFFER_LENGTH : LIVE_PLAYBACK_BUFFER_LENGTH;
}

void DefaultPlaybackController::startProgress()
{
    // A timer that already runs is left alone, because starting it again would put off the next
    // report.
    if (!_progressTimer.pending())
        _progressTimer.repeat(PROGRESS_INTERVAL, {this, &DefaultPlaybackController::reportProgress});
}

void DefaultPlaybackController::stopTimers()
{
    _endCheck->cancel();
    _progressTimer.cancel();
}

bool DefaultPlaybackController::reportProgress()
{
    // The offset turns stream time into programme time. seekToOffset sets it to 0, because a
    // stream that stands at 30 after a seek to 30 would otherwise be reported at 60.
    _mediaData->currentTime = _stream->time() + _offsetS;
    _mediaData->currentDuration = _currentDurationS;
    if (_isProgressive) {
        _mediaData->bytesLoaded = static_cast<double>(_stream->bytesLoaded());
        _mediaData->bytesTotal = static_cast<double>(_stream->bytesTotal());
        const bool loaded = _mediaData->bytesLoaded >= _mediaData->bytesTotal;
        // The order of the operands matters: the flag is raised only once loading is complete, and
        // the event goes out only on the pass that raises it. If that announcement returns false,
        // the progress event is skipped.
        if (loaded && !std::exchange(_bytesLoadedCompleteDispatched, true)
            && !announce(PlaybackControllerEvent::BYTES_LOADED_COMPLETE))
            return false;
    }
    return announce(PlaybackControllerEvent::PROGRESS_EVENT, _mediaData);
}

} // namespace playback
