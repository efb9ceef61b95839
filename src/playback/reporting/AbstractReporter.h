#pragma once

#include "playback/reporting/IReporter.h"
#include "runtime/base/Time.h"

#include <deque>

namespace runtime {
class UrlLoader;
}

namespace playback {

/// Sends a reporter's pixels one at a time, in the order in which they were made, and none of them twice. What it
/// has made when it is destroyed still goes out.
class AbstractReporter : public IReporter {
public:
    /// A server that stays silent for this long has failed.
    static constexpr runtime::Milliseconds ANSWER_LIMIT = 10s;
    /// Beyond this the oldest report is dropped, since later ones carry its counts too.
    static constexpr std::size_t MAX_QUEUED_REPORTS = 100;

    void initialise(std::shared_ptr<StatsDataTemplate> templates, std::shared_ptr<StatsData> data) override;
    void clearTimers() override {}
    void destroy() override;

protected:
    void onCreated() override;

    StatsDataTemplate& templates() const { return *_templates; }
    StatsData& data() const { return *_data; }

    /// Takes what follows the pixel URL. A listener may stop or destroy the reporter inside this call, so start
    /// timers before it.
    void sendReport(std::string_view fields);

private:
    void sendNext();
    void onComplete();
    void onIoError();

    std::shared_ptr<StatsDataTemplate> _templates;
    std::shared_ptr<StatsData> _data;
    std::shared_ptr<runtime::UrlLoader> _loader;
    std::deque<std::string> _queue;
    std::int32_t _completedCount = 0;
    bool _isFailureAnnounced = false;
};

} // namespace playback
