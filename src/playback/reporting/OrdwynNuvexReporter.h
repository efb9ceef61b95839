#pragma once

#include "playback/reporting/AbstractReporter.h"

namespace runtime {
class Timer;
}

namespace playback {

class Heartbeat;

/// The reporter of every profile. It also counts the seconds of watching and of buffering.
class OrdwynNuvexReporter final : public AbstractReporter {
public:
    static constexpr runtime::Milliseconds DEFAULT_BUFFERING_TIMER_INTERVAL = 1s;
    static constexpr runtime::Milliseconds DEFAULT_PLAY_TIMER_INTERVAL = 1s;

    void initialise(std::shared_ptr<StatsDataTemplate> templates, std::shared_ptr<StatsData> data) override;
    void clearTimers() override;

    void trackBufferingCompleteEvent() override;
    void trackBufferingEvent() override;
    void trackContentStarted() override;
    void trackFatalError(const QuelmError& error) override;
    void trackMediaComplete() override;
    void trackNetConnectionAttempted() override;
    void trackPause() override;
    void trackPlay() override;
    void trackResume() override;
    void trackSeek() override;

private:
    void onCreated() override;
    void trackPlaying();
    void updateErrorData(const QuelmError& error);
    void fixBase();
    void prepareBase();
    void report(std::string_view pageType, std::string_view extendedTemplate);

    std::shared_ptr<Heartbeat> _heartbeat;
    std::shared_ptr<runtime::Timer> _bufferingTimer;
    std::shared_ptr<runtime::Timer> _totalTimeTimer;
    bool _isBuffering = false;
    /// From the first play or connection attempt on, only those two prepare the base template.
    bool _isBaseFixed = false;
    double _bytesAtLastPlayingReport = 0;
};

} // namespace playback
