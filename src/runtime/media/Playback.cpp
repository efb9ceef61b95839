#include "runtime/media/Playback.h"

#include "runtime/media/MediaClient.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/pipeline/Pipeline.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

using Kind = IStreamSource::Kind;

/// A seek to the end or beyond lands this far before it, so that there is a picture to show and an end to reach.
constexpr double LAST_STRETCH_S = 0.1;
/// A trickle is never silent, so a dry buffer has to gain a tenth of the time that passes.
constexpr auto REFILL_PERIOD = 15s;
constexpr double LEAST_REFILL_S = 1.5;
/// Longer than a source waits for stragglers after the server has told of the end.
constexpr auto END_WAIT = 1s;

} // namespace

Playback::Playback(Callback<const Value&> onStatus, Callback<std::string_view, const List&> onMessage)
    : _onStatus(std::move(onStatus))
    , _onMessage(std::move(onMessage))
    , _pipeline(make<Pipeline>())
{
}

Playback::~Playback()
{
    close();
}

void Playback::onCreated()
{
    _pipeline->setNotifications({
        .full = {this, &Playback::onFull},
        .empty = {this, &Playback::onEmpty},
        .positioned = {this, &Playback::onPositioned},
        .ended = {this, &Playback::onEnded},
        .failed = {this, &Playback::onUndecodable},
        .dataWanted = {this, &Playback::onDataWanted},
    });
}

void Playback::start(std::shared_ptr<IStreamSource> source, std::string_view name, double startS)
{
    close();
    _source = std::move(source);
    _pipeline->setSourceIsLocal(_source && _source->kind() == Kind::File);
    _pipeline->flush(startS > 0 ? startS : 0);
    if (!_source)
        return onFailed(status::PLAY_FAILED);
    _source->play(name, _pipeline->timeS());
}

void Playback::switchTo(std::string_view name)
{
    if (!_source || _play.failed)
        return onSwitchFailed();
    _source->switchTo(name);
}

void Playback::setPaused(bool paused)
{
    if (!_source || paused == _pipeline->paused())
        return;
    _pipeline->setPaused(paused);
    // A server need not send during a pause, so that time does not count.
    if (_refillReview.pending())
        watchRefill();
    if (!paused)
        announceResume();
    else if (_source->kind() != Kind::File)
        announce(status::PAUSE_NOTIFY);
    _source->onPauseChanged();
}

void Playback::announceResume()
{
    if (_source->kind() != Kind::File) {
        announce(status::UNPAUSE_NOTIFY);
        announce(status::PLAY_START);
    }
    // A pipeline that is filling will say so itself when it is full.
    if (_pipeline->filling())
        return;
    _pipeline->announce({this, [this] {
                             if (!_pipeline->filling() && _pipeline->bufferLengthS() > 0)
                                 say(status::BUFFER_FULL);
                         }});
}

void Playback::seek(double timeS)
{
    if (_play.failed)
        return announce(status::SEEK_FAILED);
    if (!_source)
        return;
    timeS = std::max(0.0, std::min(timeS, _play.knownDurationS - LAST_STRETCH_S));
    if (!std::isfinite(timeS))
        return announce(status::SEEK_INVALID_TIME);

    announce(status::SEEK_NOTIFY);
    _play.seekedWhilePaused = _pipeline->paused();
    if (_play.seekedWhilePaused)
        announce(status::BUFFER_FLUSH);
    _play.beforeSeekS = _pipeline->timeS();
    moveTo(timeS);
}

void Playback::moveTo(double targetS)
{
    ++_moveCount;
    // The flush takes the marks of the transitions with it, but it is the new encoding that plays from here on.
    for (int count = 0; count < _play.unfinishedTransitions; ++count)
        _pipeline->announce({this, &Playback::finishTransition});
    _refillReview.cancel();
    _endWait.cancel();
    _play.ranDryUnsaid = false;
    _pipeline->flush(targetS);
    _source->seek(targetS);
}

void Playback::setBufferTime(double seconds)
{
    const double before = _pipeline->bufferTimeS();
    _pipeline->setBufferTime(seconds);
    if (_source && _pipeline->bufferTimeS() != before)
        _source->onBufferTimeChanged();
}

void Playback::close()
{
    releaseSource();
    _pipeline->close();
    _play = {};
}

void Playback::releaseSource()
{
    _lastBytesLoaded = bytesLoaded();
    _lastBytesTotal = bytesTotal();
    _refillReview.cancel();
    _endWait.cancel();
    _play.ranDryUnsaid = false;
    release(_source);
}

void Playback::onStarted()
{
    announce(status::PLAY_START);
}

void Playback::onMessage(std::string_view name, const List& arguments, double timeS)
{
    double durationS = NaN;
    if (name == IMediaClient::ON_META_DATA && !arguments.empty()) {
        if (const auto duration = arguments.front()["duration"]; duration.isNumber() && duration.toNumber() > 0)
            durationS = _play.knownDurationS = duration.toNumber();
    }
    // The reading changes with the metadata that tells it.
    Callback<> deliver{this, [this, name = std::string(name), arguments, durationS] {
                           if (!std::isnan(durationS))
                               _play.durationS = durationS;
                           _onMessage(name, arguments);
                       }};
    if (!std::isnan(timeS))
        _pipeline->addCue(timeS, std::move(deliver));
    else if (!_pipeline->isFlooded())
        _pipeline->announce(std::move(deliver));
}

void Playback::onEndOfData()
{
    if (!_play.failed)
        _pipeline->endData();
}

void Playback::onFailed(std::string_view code)
{
    if (!std::exchange(_play.failed, true))
        announce(code);
}

void Playback::onSeekRefused(std::string_view code)
{
    const auto beforeS = std::exchange(_play.beforeSeekS, std::nullopt);
    if (!beforeS)
        return onFailed(status::PLAY_FAILED);
    announceUnlessMoved({this, [this, beforeS, code = std::string(code)] {
                             _play.seekedWhilePaused = false;
                             moveTo(*beforeS);
                             say(code);
                         }});
}

void Playback::onSwitched(double timeS)
{
    ++_play.unfinishedTransitions;
    announce(status::PLAY_TRANSITION);
    _pipeline->addCue(timeS, {this, &Playback::finishTransition});
}

void Playback::finishTransition()
{
    if (_play.unfinishedTransitions == 0)
        return;
    --_play.unfinishedTransitions;
    sayPlayStatus(status::PLAY_TRANSITION_COMPLETE);
}

void Playback::onSwitchFailed()
{
    announce(status::PLAY_FAILED);
}

void Playback::onServerStatus(const Value& info)
{
    if (!_pipeline->isFlooded())
        _pipeline->announce({this, [this, info] { _onStatus(info); }});
}

void Playback::onFull()
{
    _refillReview.cancel();
    _endWait.cancel();
    if (std::exchange(_play.ranDryUnsaid, false))
        return;
    // After a seek while paused, it is the resume that brings Buffer.Full.
    const bool first = !std::exchange(_play.hasBeenFull, true);
    if (first || !_pipeline->paused() || !_play.seekedWhilePaused)
        say(status::BUFFER_FULL);
}

void Playback::onEmpty()
{
    _play.seekedWhilePaused = false;
    watchRefill();
    // Most likely the playhead has reached the end, which is only waiting to be confirmed.
    if (_source && !_play.failed && _source->awaitsEnd()) {
        _play.ranDryUnsaid = true;
        return _endWait.start(END_WAIT, {this, &Playback::onEndOverdue});
    }
    say(status::BUFFER_EMPTY);
}

void Playback::onEndOverdue()
{
    _play.ranDryUnsaid = false;
    announce(status::BUFFER_EMPTY);
}

void Playback::watchRefill()
{
    _refillReview.start(REFILL_PERIOD, {this, [this, lengthS = _pipeline->bufferLengthS()] { reviewRefill(lengthS); }});
}

void Playback::reviewRefill(double earlierLengthS)
{
    if (_pipeline->paused() || _pipeline->bufferLengthS() >= earlierLengthS + LEAST_REFILL_S)
        watchRefill();
    else if (const auto source = _source; source && !_play.failed)
        source->onStarved();
}

void Playback::onPositioned()
{
    if (_play.seekedWhilePaused)
        say(status::SEEK_COMPLETE);
}

void Playback::onEnded()
{
    if (_play.failed)
        return;
    const auto kind = _source->kind();
    if (kind == Kind::Recorded)
        announceUnlessMoved({this, [this] { sayPlayStatus(status::PLAY_COMPLETE); }});
    if (kind != Kind::Live)
        announceUnlessMoved({this, [this] { say(status::BUFFER_FLUSH); }});
    announceUnlessMoved({this, [this] { say(status::PLAY_STOP); }});
}

void Playback::onUndecodable()
{
    releaseSource();
    onFailed(status::PLAY_FAILED);
}

void Playback::onDataWanted()
{
    if (const auto source = _source)
        source->onDataWanted();
}

void Playback::say(std::string_view code)
{
    _onStatus(statusInfo(code));
}

void Playback::sayPlayStatus(std::string_view code)
{
    _onMessage(IMediaClient::ON_PLAY_STATUS, {statusInfo(code)});
}

void Playback::announce(std::string_view code)
{
    _pipeline->announce({this, [this, code = std::string(code)] { say(code); }});
}

void Playback::announceUnlessMoved(Callback<> notice)
{
    _pipeline->announce({this, [this, notice, moveCount = _moveCount] {
                             if (moveCount == _moveCount)
                                 notice();
                         }});
}

} // namespace runtime
