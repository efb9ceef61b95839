/*
 * Turns what a stream reports into controller events, error codes and changes to the state of the
 * play. Status events are looked up by code in one table, while metadata and play status arrive
 * through the client callbacks. The handlers share the seek state, the start, pause and end flags
 * and the timers. A start runs from onPlayStart to a full buffer, which leads to startMedia; later
 * full buffers end a seek or a stall. A listener may end the play or destroy the controller inside
 * an event, so a handler with more to do checks the result of sending before it touches a member.
 */
#include "core/Utils.h"
#include "playback/controllers/DefaultPlaybackController.h"
#include "playback/controllers/net/DorvakNetStream.h"
#include "playback/controllers/stream/MetaDataReader.h"
#include "playback/errors/Console.h"
#include "playback/errors/ErrorCodes.h"
#include "playback/model/NetStatusEventCodes.h"
#include "runtime/media/StatusEvent.h"

#include <map>

namespace playback {

namespace {

using Codes = NetStatusEventCodes;

// Only the first entry counts, so a list of 5, 0 gives false, as do a null and an empty one.
bool startsWithZero(const PauseList& times)
{
    return times && !times->empty() && times->front().looselyEquals(0);
}

} // namespace

void DefaultPlaybackController::onAllCallBacks(const runtime::List& nameAndArguments)
{
    // The callback's name comes first and its argument second, so a shorter list has nothing to
    // handle.
    if (nameAndArguments.size() < 2)
        return;
    const auto& name = nameAndArguments[0];
    if (name == runtime::IMediaClient::ON_META_DATA)
        onMetaData(nameAndArguments[1]);
    else if (name == runtime::IMediaClient::ON_PLAY_STATUS)
        onPlayStatus(nameAndArguments[1]);
}

void DefaultPlaybackController::onMetaData(const runtime::Value& info)
{
    // The server can seek now, so the long buffer that hid the programme's beginning is no longer wanted, and a
    // listener of the metadata already sees the buffer that the seek to the offset will fill.
    if (isResumePending())
        _stream->setBufferTime(DEFAULT_START_BUFFER_LENGTH);
    const auto metaData = readMetaData(info, *_supplierConnection);
    _hadMetaData = true;
    // Metadata without a numeric duration leaves the earlier value in place.
    if (core::Utils::isNumber(info["duration"]))
        _currentDurationS = metaData->duration;
    // The result of the event must be tested first, because isResumePending reads members that may
    // be gone after it.
    if (announce(PlaybackControllerEvent::META_DATA, metaData) && isResumePending())
        seekToOffset();
}

void DefaultPlaybackController::onPlayStatus(const runtime::Value& info)
{
    // For a live stream this code counts as a failed switch and not as the end of the item.
    if (info["code"] == Codes::NETSTREAM_PLAY_COMPLETE) {
        if (_isLive)
            failSwitch();
        else
            complete();
    } else if (info["code"] == Codes::NETSTREAM_PLAY_TRANSITION_COMPLETE && _switcher.complete()) {
        announce(PlaybackControllerEvent::SWITCH_COMPLETE);
    }
}

template <std::int32_t code>
void DefaultPlaybackController::onFailure()
{
    raise(code);
}

template <std::int32_t code>
void DefaultPlaybackController::onStreamFailure()
{
    // During a switch it is the new stream that failed, and the old one plays on.
    if (_switcher.isSwitching())
        failSwitch();
    else
        raise(code);
}

void DefaultPlaybackController::onStatus(const runtime::StatusEvent& event)
{
    using Self = DefaultPlaybackController;
    // Built on the first call and shared by all controllers, since it holds no object, only member
    // functions. The template argument gives a row its error code while the handler still takes no
    // arguments. A code that is not listed is ignored.
    static const std::map<std::string_view, void (Self::*)()> HANDLERS{
        {Codes::NETSTREAM_PLAY_START, &Self::onPlayStart},
        {Codes::NETSTREAM_PLAY_STOP, &Self::onPlayStop},
        {Codes::NETSTREAM_BUFFER_EMPTY, &Self::onBufferEmpty},
        {Codes::NETSTREAM_BUFFER_FLUSH, &Self::onBufferFlush},
        {Codes::NETSTREAM_BUFFER_FULL, &Self::onBufferFull},
        {Codes::NETSTREAM_PAUSE_NOTIFY, &Self::onPauseNotify},
        {Codes::NETSTREAM_UNPAUSE_NOTIFY, &Self::onUnpauseNotify},
        {Codes::NETSTREAM_SEEK_NOTIFY, &Self::onSeekNotify},
        {Codes::NETSTREAM_SEEK_COMPLETE, &Self::onSeekComplete},
        {Codes::NETSTREAM_SEEK_FAILED, &Self::onSeekFailed},
        {Codes::NETSTREAM_SEEK_INVALID_TIME, &Self::onSeekInvalidTime},
        {Codes::NETSTREAM_PLAY_TRANSITION, &Self::onTransition},
        {Codes::NETSTREAM_FAILED, &Self::onStreamFailure<ErrorCodes::error_3001>},
        {Codes::NETSTREAM_PLAY_FAILED, &Self::onStreamFailure<ErrorCodes::error_3001>},
        {Codes::NETSTREAM_PLAY_STREAM_NOT_FOUND, &Self::onStreamFailure<ErrorCodes::error_3003>},
        {Codes::NETCONNECTION_CONNECT_CLOSED, &Self::onConnectionClosed},
        {Codes::NETCONNECTION_CALL_BAD_VERSION, &Self::onFailure<ErrorCodes::error_3005>},
        {Codes::NETCONNECTION_CALL_BAD_FAILED, &Self::onFailure<ErrorCodes::error_3006>},
        {Codes::NETCONNECTION_CALL_PROHIBITED, &Self::onFailure<ErrorCodes::error_3007>},
        {Codes::NETCONNECTION_CONNECT_REJECTED, &Self::onFailure<ErrorCodes::error_3009>},
        {Codes::NETCONNECTION_CONNECT_INVALID_APP, &Self::onFailure<ErrorCodes::error_3010>},
    };
    if (const auto found = HANDLERS.find(event.code()); found != HANDLERS.end())
        (this->*found->second)();
}

void DefaultPlaybackController::onPlayStart()
{
    setBufferTime(DEFAULT_START_BUFFER_LENGTH);
    // This only records the wish to pause at 0; startMedia carries it out after MEDIA_STARTED.
    if (startsWithZero(pauseAt()))
        _pauseOnBufferFull = true;
}

void DefaultPlaybackController::onPlayStop()
{
    // The end of a file is settled by _endHandshake, which hears of the stop here and of the
    // drained buffer in onBufferEmpty and onBufferFlush. _hasEnded is tested first, so a stop
    // after the end does not reach it.
    if (!_hasEnded && _isProgressive && _endHandshake.onStopped() && !complete())
        return;
    if (_isLive && !announce(PlaybackControllerEvent::STOPPED))
        return;
    // Tested again because complete() may have set the flag above and still have given true.
    if (!_hasEnded)
        _endCheck->start(_stream, _currentDurationS, {this, &DefaultPlaybackController::complete});
}

void DefaultPlaybackController::onBufferEmpty()
{
    if (_isProgressive && _endHandshake.onDrained() && !complete())
        return;
    // An empty buffer before the start or during a seek is not reported as a stall.
    if (_mediaStarted && _seek == Seek::None) {
        _stream->setBufferTime(liveBufferLength());
        announce(PlaybackControllerEvent::BUFFER_EMPTY);
    }
}

void DefaultPlaybackController::onBufferFlush()
{
    if (_isProgressive && _endHandshake.onDrained() && !complete())
        return;
    // Progress goes out before the seek is declared over, and a listener that ends the play there
    // also prevents the SEEK_NOTIFY.
    if (_seek == Seek::Notified && reportProgress())
        endSeek(PlaybackControllerEvent::SEEK_NOTIFY);
}

void DefaultPlaybackController::onBufferFull()
{
    if (_stream->bufferLength() == 0)
        return logToConsole("Discarding buffer length is 0");
    // A pause holds this back only after the media has started; a stream paused earlier still gets
    // its start.
    if (_paused && _mediaStarted)
        return;
    // With an offset of 30 on a recorded stream, this full buffer only sets off the seek, and the
    // media does not start here.
    if (isResumePending())
        return seekToOffset();

    setBufferTime(DEFAULT_PLAYBACK_BUFFER_LENGTH);
    startProgress();
    // The order matters: a full buffer completes the start first, then a seek, and only with
    // neither outstanding does it mean that a stall is over.
    if (!_mediaStarted)
        startMedia();
    else if (_seek != Seek::None)
        endSeek(PlaybackControllerEvent::SEEK_NOTIFY);
    else
        announce(PlaybackControllerEvent::BUFFER_FULL);
}

void DefaultPlaybackController::onPauseNotify()
{
    _paused = true;
    _progressTimer.cancel();
    announce(PlaybackControllerEvent::PAUSED);
}

void DefaultPlaybackController::onUnpauseNotify()
{
    _paused = false;
    startProgress();
    announce(PlaybackControllerEvent::RESUMED);
}

void DefaultPlaybackController::onSeekNotify()
{
    // Only a seek that is under way moves on, so a stray notice cannot create one. A stream that
    // is neither paused nor a file stays in UnderWay and waits for a full buffer.
    if ((_paused || _isProgressive) && _seek == Seek::UnderWay)
        _seek = Seek::Notified;
}

void DefaultPlaybackController::onSeekComplete()
{
    if (_paused)
        announce(PlaybackControllerEvent::FORCE_REDRAW_REQUEST);
}

void DefaultPlaybackController::onSeekFailed()
{
    if (!endSeek(PlaybackControllerEvent::SEEK_FAILED))
        return;
    // Progress restarts before the error is raised, because a listener of the error may end the
    // play.
    startProgress();
    raise(ErrorCodes::error_3004);
}

void DefaultPlaybackController::onSeekInvalidTime()
{
    // Unlike a failed seek, this one ends with SEEK_NOTIFY, and the error follows.
    if (!endSeek(PlaybackControllerEvent::SEEK_NOTIFY))
        return;
    startProgress();
    raise(ErrorCodes::error_3012);
}

void DefaultPlaybackController::onTransition()
{
    // From here on onStreamFailure blames a failure on the switch instead of raising an error.
    _switcher.setSwitching(true);
}

void DefaultPlaybackController::onConnectionClosed()
{
    _progressTimer.cancel();
    if (raise(ErrorCodes::error_3011))
        _stream->close();
}

void DefaultPlaybackController::startMedia()
{
    // Set before any event goes out, so that the next full buffer cannot start the media a second
    // time.
    _mediaStarted = true;
    // Missing metadata is only reported: the start goes on unless a listener ends the play.
    if (!_hadMetaData && !raise(ErrorCodes::error_3013))
        return;
    if (!_isLive)
        _offsetS = 0;
    _playTimer.cancel();
    // Reading the flag also clears it, so the pause happens once. If a listener ends the play, the
    // flag is not read and stays set.
    if (!announce(PlaybackControllerEvent::MEDIA_STARTED) || !std::exchange(_pauseOnBufferFull, false))
        return;

    // The entry stays in the list while PAUSED is sent, so that a listener can tell this pause from the viewer's.
    const auto times = pauseAt();
    // The local pointer keeps the list alive even if a listener lets go of the controller during
    // the pause. The first entry is checked again because the list is shared and may have changed;
    // 0, 30 becomes 30.
    pause();
    if (startsWithZero(times))
        times->erase(times->begin());
}

bool DefaultPlaybackController::complete()
{
    // A looping item goes back to 0 without MEDIA_COMPLETE, and _hasEnded stays as it was, so the
    // next end is noticed too.
    if (loop()) {
        _stream->seek(0);
        return true;
    }
    stopTimers();
    _hasEnded = true;
    return announce(PlaybackControllerEvent::MEDIA_COMPLETE);
}

} // namespace playback
