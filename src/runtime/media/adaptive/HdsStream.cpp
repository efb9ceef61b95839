/*
 * Couples the loading, fetching and playing of an adaptive stream. Creation starts the load;
 * onLoaded then builds the feed and wires it to the pipeline. Since configure, play and seek use
 * that feed, they have to wait for LOADED. Later changes of place go through moveTo, which flushes
 * the pipeline and restarts the feed. Because fetching runs ahead of the picture, the feed's news
 * of rungs, messages and losses is handed to the pipeline as cues or announcements instead of
 * being dispatched at once. A failure closes everything before its event goes out.
 */
#include "runtime/media/adaptive/HdsStream.h"

#include "runtime/media/StatusEvent.h"
#include "runtime/media/adaptive/FragmentFeed.h"
#include "runtime/media/adaptive/Presentation.h"
#include "runtime/media/pipeline/Pipeline.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

/// In seconds: all the buffer that is asked for at the live edge, where no more can be had without waiting.
constexpr double EDGE_BUFFER = 4;
constexpr double NOTHING_BUFFERED = 0.1;
constexpr double BYTES_PER_KBIT = 125;

} // namespace

HdsStream::HdsStream(std::shared_ptr<MediaResource> resource)
    : _presentation(make<Presentation>(std::move(resource)))
    , _pipeline(make<Pipeline>())
{
}

void HdsStream::onCreated()
{
    _pipeline->setPaused(true);
    _presentation->load({{this, &HdsStream::onLoaded}, {this, &HdsStream::onPresentationChanged}});
}

void HdsStream::onLoaded(std::optional<MediaError> error)
{
    if (error)
        return fail(*error);

    _feed = make<FragmentFeed>(_presentation, _pipeline,
        FragmentFeed::Notifications{
            .downloaded = {this, &HdsStream::onDownloaded},
            .rungEntered = {this, &HdsStream::onRungEntered},
            .message = {this, &HdsStream::onMessage},
            .edgeChanged = {this, &HdsStream::applyBufferTime},
            .lost = {this, &HdsStream::onLost},
        });
    // This has to follow the making of the feed, because dataWanted is bound to it.
    _pipeline->setNotifications({
        .full = {this, &HdsStream::onFull},
        .empty = {this, &HdsStream::onEmpty},
        .ended = {this, &HdsStream::onEnded},
        .failed = {this, [this] { fail(MediaError::StreamPlayFailed); }},
        .dataWanted = {_feed.get(), &FragmentFeed::wake},
    });

    const double start = _presentation->live() ? _presentation->livePoint() : _presentation->start();
    // Only the pipeline is placed here. The feed gets no seek yet, so nothing is fetched before
    // the first play or seek.
    _pipeline->flush(start);
    if (_presentation->live() && !_presentation->manifest().dvrWindow)
        _liveOrigin = start;
    dispatchEvent(Event(LOADED));
}

void HdsStream::configure(const Settings& settings)
{
    _bufferTime = settings.bufferTime;
    _pipeline->setVolume(settings.muted ? 0 : settings.volume);
    _feed->configure(settings);
    applyBufferTime();
}

void HdsStream::play()
{
    _pipeline->setPaused(false);
    // A seek before the first play has already set _started, so play then keeps the place that was
    // sought.
    if (!_started) {
        moveTo(_presentation->live() ? _presentation->livePoint() : _presentation->start());
    } else if (leftBehind() || overtookEdge()) {
        moveTo(leftBehind() ? _presentation->rejoinPoint() : _presentation->livePoint());
        announce(RAN_DRY);
    }
    // This counts only once the pause has been lifted above, since notePlaying ignores a paused
    // pipeline.
    notePlaying();
    _feed->wake();
    reviewSilentSource();
}

void HdsStream::pause()
{
    _pipeline->setPaused(true);
    reviewSilentSource();
}

void HdsStream::seek(double time)
{
    const double start = _presentation->start();
    const double latest = _presentation->end() - (_presentation->live() ? EDGE_BUFFER : 0);
    // The given time counts from the start of what is available. With a live range of 100 to 160,
    // latest is 156, so a seek to 70 lands on 156 and not on 170. Where the range is shorter than
    // EDGE_BUFFER, latest falls before start and the outer max settles on start.
    moveTo(std::max(start, std::min(start + time, latest)));
}

void HdsStream::close()
{
    _closed = true;
    _silentSource.cancel();
    _presentation->destroy();
    if (_feed)
        _feed->destroy();
    _pipeline->close();
}

// The pipeline is flushed before the feed seeks, as the feed expects. Clearing _fragmentLost lets
// a stream that had lost a fragment go on from the new place instead of failing at its end.
void HdsStream::moveTo(double time)
{
    _started = true;
    _fragmentLost = false;
    _pipeline->flush(time);
    _feed->seek(time);
    reviewSilentSource();
}

// Once set, this stays set. Both play and onFull call it, because either the end of the pause or
// the end of the filling can come last.
void HdsStream::notePlaying()
{
    _hasPlayed = _hasPlayed || (!_pipeline->paused() && !_pipeline->filling());
}

bool HdsStream::leftBehind() const
{
    // Without DVR the server may list less than the buffer holds, so only the next fragment counts.
    return _presentation->live() && (_liveOrigin ? _feed->position() : _pipeline->timeS()) < _presentation->start();
}

// Runs on each change of the settings or of the edge, always from the time that was configured: 12
// s become 4 at the edge and 12 again after it, while 2 s stay 2.
void HdsStream::applyBufferTime()
{
    _pipeline->setBufferTime(_feed->atEdge() ? std::min(_bufferTime, EDGE_BUFFER) : _bufferTime);
}

bool HdsStream::overtookEdge() const
{
    // A source that has started again can be behind in time too, and catching up would take as long as it is behind.
    return _presentation->live() && _feed->position() > _presentation->end() + EDGE_BUFFER;
}

void HdsStream::onPresentationChanged()
{
    // A paused stream is left where it is, since play makes the same check when it resumes.
    if (_started && !_pipeline->paused() && overtookEdge()) {
        moveTo(_presentation->livePoint());
        announce(RAN_DRY);
    }
    _feed->wake();
    reviewLiveStall();
}

// A stall begins only when the source has stalled, the feed has nothing more to fetch and the
// pipeline is filling, but it ends as soon as the source resumes. The silent source is reviewed
// last because it depends on the _liveStalled set here.
void HdsStream::reviewLiveStall()
{
    if (_liveStalled && !_presentation->sourceStalled()) {
        _liveStalled = false;
        announce(LIVE_RESUME);
    } else if (!_liveStalled && _presentation->sourceStalled() && _feed->atEdge() && _pipeline->filling()) {
        _liveStalled = true;
        announce(LIVE_STALL);
    }
    reviewSilentSource();
}

// The limit runs only while all four conditions hold. A timer already pending is left alone, or
// frequent calls would put the limit off again and again; once a condition lapses, the next wait
// starts from zero.
void HdsStream::reviewSilentSource()
{
    const bool waiting = _liveStalled && _feed->atEdge() && _pipeline->filling() && !_pipeline->paused();
    if (!waiting)
        _silentSource.cancel();
    else if (!_silentSource.pending())
        _silentSource.start(SILENT_SOURCE_LIMIT, {this, [this] { fail(MediaError::StreamNotFound); }});
}

void HdsStream::onDownloaded(double playDuration, double downloadDuration)
{
    _pipeline->announce({this, [=, this] { dispatchEvent(QualityEvent(playDuration, downloadDuration)); }});
}

void HdsStream::onRungEntered(int rung, double time)
{
    // The first rung begins no switch, as nothing has been reached yet. After a seek the feed can
    // report the same rung again, which only sets a new cue.
    if (_currentIndex && rung != _nextIndex) {
        _switching = true;
        announce(SWITCH_BEGUN);
    }
    _nextIndex = rung;
    _pipeline->addCue(time, {this, [this, rung] { onRungReached(rung); }});
}

void HdsStream::onRungReached(int rung)
{
    const auto earlier = std::exchange(_currentIndex, rung);
    // A seek can skip a switch and its reversal, and the switch has to end all the same.
    const bool switched = earlier && (earlier != rung || (_switching && rung == _nextIndex));
    if (switched) {
        // If rung 3 is reached while the feed has already gone back to 2, this switch ends but
        // _switching stays true until 2 is reached.
        _switching = rung != _nextIndex;
        dispatchEvent(Event(SWITCH_ENDED));
    }
    const auto& metadata = _presentation->manifest().rungs[rung].metadata;
    // A listener of SWITCH_ENDED may have closed the stream, hence the look at _closed. The first
    // rung also delivers its metadata, because an unset earlier index differs from any rung.
    if (earlier != rung && !_closed && !metadata.isAbsent())
        deliverMessage("onMetaData", metadata);
}

void HdsStream::onMessage(const Fragment::Message& message)
{
    _pipeline->addCue(message.time, {this, [this, message] { deliverMessage(message.name, message.argument); }});
}

void HdsStream::onLost(MediaError error)
{
    if (!_hasPlayed)
        return _pipeline->announce({this, [this, error] { fail(error); }});

    // From here the stream is to play out what it holds. The flag makes onEnded, or onFull with
    // almost nothing buffered, report the failure that is held back now.
    _fragmentLost = true;
    _pipeline->announce({this, [this] { dispatchEvent(StatusEvent::withCode(FRAGMENT_ERROR)); }});
    _pipeline->endData();
}

void HdsStream::onFull()
{
    if (_fragmentLost && _pipeline->bufferLengthS() < NOTHING_BUFFERED)
        return fail(MediaError::StreamNotFound);
    notePlaying();
    _feed->wake();
    reviewSilentSource();
    dispatchEvent(Event(FILLED));
}

void HdsStream::onEmpty()
{
    _feed->wake();
    reviewLiveStall();
    dispatchEvent(Event(RAN_DRY));
}

void HdsStream::onEnded()
{
    if (_fragmentLost)
        return fail(MediaError::StreamNotFound);
    dispatchEvent(Event(ENDED));
}

// The callback keeps only a view of the name, so type has to refer to text that outlives the wait,
// such as a constant.
void HdsStream::announce(std::string_view type)
{
    _pipeline->announce({this, [this, type] { dispatchEvent(Event(type)); }});
}

void HdsStream::fail(MediaError error)
{
    // The player may wait a while to recover, and a blank would leave its spinner and subtitles over nothing.
    _pipeline->close(Pipeline::AfterClose::LastPicture);
    close();
    dispatchEvent(MediaErrorEvent(error));
}

AdaptiveStream::Timeline HdsStream::timeline() const
{
    if (_liveOrigin)
        return {std::max(0.0, _pipeline->timeS() - *_liveOrigin)};

    const auto& manifest = _presentation->manifest();
    const double start = _presentation->start();
    // With a DVR window, or without a stated duration, the length is what is available now: a
    // range of 100 to 700 played at 400 gives time 300 of 600.
    const double duration =
        manifest.dvrWindow || manifest.duration == 0 ? _presentation->end() - start : manifest.duration;
    return {std::clamp(_pipeline->timeS() - start, 0.0, duration), duration, manifest.dvrWindow ? start : 0,
        _presentation->live()};
}

AdaptiveStream::Info HdsStream::info() const
{
    if (!_feed)
        return {};

    const auto played = _pipeline->info();
    // An estimate at the bitrate of the feed's rung: 60 s still to fetch at 800 kbit/s add
    // 6,000,000 bytes to those loaded. A position beyond the end adds nothing.
    const double secondsToFetch = std::max(0.0, _presentation->end() - _feed->position());
    const double bytesToFetch =
        secondsToFetch * _presentation->manifest().rungs[nextIndex()].item.bitrate * BYTES_PER_KBIT;
    return {
        .bufferLength = _pipeline->bufferLengthS(),
        .videoBufferLength = played.videoBufferLength,
        .audioBufferLength = played.audioBufferLength,
        .currentFps = _pipeline->framesPerSecond(),
        .droppedFrames = played.droppedFrames,
        .playbackBytesPerSecond = played.playbackBytesPerSecond,
        .bytesLoaded = _feed->bytesLoaded(),
        .bytesTotal = _presentation->live() ? 0 : _feed->bytesLoaded() + std::round(bytesToFetch),
    };
}

int HdsStream::currentIndex() const
{
    // Until the first cue is reached, the rung being fetched stands in for the one being shown.
    return _currentIndex.value_or(nextIndex());
}

int HdsStream::nextIndex() const
{
    return _feed ? _feed->rung() : 0;
}

std::shared_ptr<PictureSource> HdsStream::pictures() const
{
    return _pipeline->pictures();
}

} // namespace runtime
