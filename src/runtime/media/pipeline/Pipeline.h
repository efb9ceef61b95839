#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/media/StreamInfo.h"
#include "runtime/media/pipeline/Packet.h"
#include "runtime/media/pipeline/Timeline.h"

#include <deque>
#include <map>

namespace runtime {

class IRenderer;
class PictureSource;
class Screen;

/// The player core under every source: packets go in, sound and pictures come out. It lives on the loop's thread;
/// decoding and sound are the business of its renderer's workers.
///
/// It is filling, running or at its end, and paused or not beside that. It starts out filling at time 0, fills again
/// after a flush and when it runs dry, and runs once it holds its buffer time or the data has ended.
///
/// It calls out only on turns of its own, one thing at a time and with its readings to match, and any call is legal
/// inside a notification. Times are seconds on the source's time line.
class Pipeline final : public virtual Object {
public:
    struct Notifications {
        /// Filling is over, paused or not. The clock starts after the call, unless that paused or flushed.
        Callback<> full;
        /// It ran dry before the end of the data, and fills again.
        Callback<> empty;
        /// Once after each flush or start: the picture at the playhead shows, or there is sound and no picture.
        /// Never before the first `full`; after that it may come before or after the `full` of its flush.
        Callback<> positioned;
        /// The last sample has been played.
        Callback<> ended;
        /// The media cannot be decoded. The pipeline stands still until it is flushed.
        Callback<> failed;
        /// `wantsData` has become true again. Not sent for a flush.
        Callback<> dataWanted;
    };

    Pipeline();
    ~Pipeline() override;

    void setNotifications(Notifications notifications) { _notify = std::move(notifications); }

    // Feeding

    /// Each track in decoding order. Pictures before the first keyframe of a start, flush or splice are dropped. Where
    /// all tracks jump forward by more than a second, the playhead jumps with them.
    void push(Packet packet);
    /// Back-pressure: false once enough is held. Pushing a little more does no harm.
    bool wantsData() const;
    /// Nothing follows what has been pushed, until a flush or a splice.
    void endData();

    /// Drops everything, cues included, and fills again at the target. What comes before the target is decoded and
    /// discarded; if the media begins after it, the playhead moves up to there. The old picture stays until the new.
    void flush(double targetS);

    /// The earliest time that `splice` accepts at this moment; less than a second ahead of the playhead.
    double earliestSpliceS() const;
    /// Makes way for another encoding whose keyframe is presented at `timeS`: drops the media and cues held from there
    /// on, and of what is pushed next, all that lies before it. False, with nothing changed, when that is too early.
    /// An encoding that simply continues where the last one ended needs no splice.
    bool splice(double timeS);

    /// While running, moves the playhead forward to a time that it holds, over what lies between as over a hole. Cues
    /// on the way run at once.
    void skipTo(double timeS);

    /// Runs when the playhead gets to that time, or to the end; at once if it is there already, and then before `full`.
    void addCue(double timeS, Callback<> cue);
    /// Runs on a later turn, in order, and before anything else that the pipeline has to say. It survives a flush.
    void announce(Callback<> notice);
    /// Notices pile up faster than they are delivered. What a peer can send at will should then be dropped.
    bool isFlooded() const;

    // Control

    bool paused() const { return _paused; }
    void setPaused(bool paused);
    double bufferTimeS() const { return _bufferTimeS; }
    /// Only filling looks at it, so raising it never stalls. Read-ahead from the network goes well beyond it.
    void setBufferTime(double seconds);
    /// A local source, such as a file being downloaded to the disk, is read less far ahead, and beyond the buffer time
    /// only while filling.
    void setSourceIsLocal(bool local) { _sourceIsLocal = local; }
    double volume() const { return _volume; }
    /// From 0 to 1. NaN is silence.
    void setVolume(double volume);
    /// What `pictures` shows once closed, until the next picture.
    enum class AfterClose { Blank, LastPicture };
    /// Silently back to the start: empty, blank or still, not paused, and with nothing more to say. It lets go of the
    /// decoders and the sound device, and keeps the settings, the time and the count of dropped frames. Flush to use
    /// it again.
    void close(AfterClose afterClose = AfterClose::Blank);

    // Readings

    bool filling() const { return _phase == Phase::Filling; }
    bool ended() const { return _phase == Phase::Ended; }
    bool dataEnded() const { return _dataEnded; }
    double timeS() const;
    /// Above 0 inside `full`, and 0 inside `empty` and `ended`.
    double bufferLengthS() const;
    /// The time up to which it could play with what it holds.
    double bufferedUntilS() const;
    double framesPerSecond() const;
    /// All but the two rates of the link, which only the source knows.
    StreamInfo info() const;
    /// Blank until the first `full`, and after `close`.
    std::shared_ptr<PictureSource> pictures() const;

private:
    enum class Phase { Filling, Running, Ended, Failed };

    void updateSoon();
    void update();
    bool takeStep();
    bool deliverNotice();
    bool reportFailure();
    bool deliverCue();
    bool finishFilling();
    bool finishPositioning();
    bool leaveBuffer();
    bool askForData();
    void scheduleUpdate();
    void startClock();
    void stopClock();
    void noteBackPressure();
    void onPicture();
    double limitS() const;
    double readAheadS() const;
    bool bufferIsFull() const;
    IRenderer& renderer();

    Notifications _notify;
    std::shared_ptr<Screen> _screen;
    std::shared_ptr<IRenderer> _renderer;
    Timeline _timeline;
    std::deque<Callback<>> _notices;
    std::multimap<double, Callback<>> _cues;
    Timeout _nextUpdate;
    bool _updateIsImminent = false;

    Phase _phase = Phase::Filling;
    bool _paused = false;
    bool _dataEnded = false;
    bool _hasBeenFull = false;
    bool _positioned = false;
    bool _sourceHeldBack = false;
    bool _clockRuns = false;
    bool _sourceIsLocal = false;
    /// From a flush until its `full`.
    std::optional<double> _targetS = 0;
    /// The playhead while the clock stands, and where it started while it runs.
    double _standingS = 0;
    double _bufferTimeS = 0.1;
    double _volume = 1;
    double _droppedEarlier = 0;
};

} // namespace runtime
