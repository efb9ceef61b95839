/*
 * Queues report URLs and sends them through one loader, the next leaving only when the loader is
 * idle. sendReport adds at the back and sendNext takes from the front. Completion and failure both
 * call sendNext again, so a failed report is skipped and the queue keeps draining.
 */
#include "playback/reporting/AbstractReporter.h"

#include "playback/reporting/StatsDataTemplate.h"
#include "playback/reporting/StatsEvent.h"
#include "runtime/net/UrlLoader.h"

namespace playback {

void AbstractReporter::onCreated()
{
    IReporter::onCreated();
    _loader = runtime::make<runtime::UrlLoader>();
    _loader->addEventListener(runtime::Event::COMPLETE, {this, &AbstractReporter::onComplete});
    _loader->addEventListener(runtime::IoErrorEvent::IO_ERROR, {this, &AbstractReporter::onIoError});
}

void AbstractReporter::initialise(std::shared_ptr<StatsDataTemplate> templates, std::shared_ptr<StatsData> data)
{
    _templates = std::move(templates);
    _data = std::move(data);
}

void AbstractReporter::destroy()
{
    clearTimers();
    // With the member emptied first, a second destroy returns early and sendNext does nothing from
    // here on.
    const auto loader = std::exchange(_loader, nullptr);
    if (!loader)
        return;
    // The end of a playlist ends the app, and the reporter with it, while the reports of that end are still on their
    // way. They leave all the same, at once and unheard.
    for (auto& url : std::exchange(_queue, {}))
        loader->load({.url = std::move(url), .stallLimit = ANSWER_LIMIT});
    loader->detach();
}

void AbstractReporter::sendReport(std::string_view fields)
{
    // The report in flight has already left the queue and does not count towards the limit.
    if (_queue.size() == MAX_QUEUED_REPORTS)
        _queue.pop_front();
    _queue.push_back(_templates->customNuvexURL + std::string(fields));
    sendNext();
}

void AbstractReporter::sendNext()
{
    if (!_loader || _loader->loading() || _queue.empty())
        return;
    auto url = std::move(_queue.front());
    _queue.pop_front();
    _loader->load({.url = url, .stallLimit = ANSWER_LIMIT});
    dispatchEvent(StatsEvent(StatsEvent::REPORT_SENT, std::move(url)));
}

void AbstractReporter::onComplete()
{
    ++_completedCount;
    _isFailureAnnounced = false;
    sendNext();
}

void AbstractReporter::onIoError()
{
    // Only the first failure in a row is announced, with the number of reports completed so far.
    // Success, failure, failure, success, failure announces 1 and then 2.
    if (!std::exchange(_isFailureAnnounced, true))
        dispatchEvent(StatsEvent(StatsEvent::IO_ERROR, std::to_string(_completedCount)));
    sendNext();
}

} // namespace playback
