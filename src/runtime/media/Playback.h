#pragma once

#include "runtime/base/Callback.h"
#include "runtime/base/Timeout.h"
#include "runtime/media/StreamSource.h"
#include "runtime/media/pipeline/RateMeter.h"

namespace runtime {

/// The state machine under a `MediaStream` and a `SoundChannel`. It steers one source after another and one pipeline,
/// and puts what they report into the order of statuses that `MediaStream` describes.
class Playback final : public virtual Object, public IStreamHost {
public:
    Playback(Callback<const Value&> onStatus, Callback<std::string_view, const List&> onMessage);
    ~Playback() override;

    /// Closes what was playing. Without a source the play fails.
    void start(std::shared_ptr<IStreamSource> source, std::string_view name, double startS);
    void switchTo(std::string_view name);
    void setPaused(bool paused);
    void seek(double timeS);
    void setBufferTime(double seconds);
    void close();

    double durationS() const { return _play.durationS; }
    std::uint64_t bytesLoaded() const { return _source ? _source->bytesLoaded() : _lastBytesLoaded; }
    std::uint64_t bytesTotal() const { return _source ? _source->bytesTotal() : _lastBytesTotal; }

    Pipeline& pipeline() override { return *_pipeline; }
    RateMeter& meter() override { return _meter; }
    void onStarted() override;
    void onMessage(std::string_view name, const List& arguments, double timeS) override;
    void onEndOfData() override;
    void onFailed(std::string_view code) override;
    void onSeekRefused(std::string_view code) override;
    void onSwitched(double timeS) override;
    void onSwitchFailed() override;
    void onServerStatus(const Value& info) override;

private:
    /// What is forgotten when a play is closed.
    struct Play {
        /// As the application has been told it. Seeks already respect the one that the source has handed over.
        double durationS = INFINITE;
        double knownDurationS = INFINITE;
        /// Where a refused seek returns to; none on the way back.
        std::optional<double> beforeSeekS;
        int unfinishedTransitions = 0;
        bool hasBeenFull = false;
        bool seekedWhilePaused = false;
        /// It ran dry while the source awaited the end, and that has not been said.
        bool ranDryUnsaid = false;
        bool failed = false;
    };

    void onCreated() override;
    void onFull();
    void onEmpty();
    void onPositioned();
    void onEnded();
    void onUndecodable();
    void onDataWanted();

    void onEndOverdue();
    void watchRefill();
    void reviewRefill(double earlierLengthS);
    void moveTo(double targetS);
    void announceResume();
    void finishTransition();
    void releaseSource();
    void say(std::string_view code);
    void sayPlayStatus(std::string_view code);
    void announce(std::string_view code);
    void announceUnlessMoved(Callback<> notice);

    Callback<const Value&> _onStatus;
    Callback<std::string_view, const List&> _onMessage;
    std::shared_ptr<Pipeline> _pipeline;
    std::shared_ptr<IStreamSource> _source;
    RateMeter _meter;
    Play _play;
    Timeout _refillReview;
    Timeout _endWait;
    std::uint64_t _moveCount = 0;
    std::uint64_t _lastBytesLoaded = 0;
    std::uint64_t _lastBytesTotal = 0;
};

} // namespace runtime
