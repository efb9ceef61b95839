/*
 * Downloads a sound while a worker demuxes the same download to learn how long it plays. The
 * worker leaves its findings under a lock; a report, run by a timer and by callbacks, sets them
 * beside the download's progress and tells the host one change at a time. start() must come first,
 * since the other methods use the download it creates. Success and failure both end in destroy(),
 * after which reports do nothing.
 */
#include "runtime/media/progressive/SoundDownload.h"

#include "runtime/base/Timeout.h"
#include "runtime/base/Worker.h"
#include "runtime/media/SoundFile.h"
#include "runtime/media/progressive/Demuxer.h"
#include "runtime/media/progressive/FileDownload.h"
#include "runtime/media/progressive/FileSource.h"

namespace runtime {

namespace {

constexpr auto REPORT_INTERVAL = 100ms;

/// Walks through the file on a worker, since only its frames tell how much sound a number of bytes holds.
class Survey {
public:
    enum class Outcome { Unfinished, Ended, Broken };

    struct Result {
        std::uint64_t bytes = 0;
        double lengthS = 0;
        Outcome outcome = Outcome::Unfinished;
    };

    explicit Survey(std::shared_ptr<FileDownload> download)
        : _demuxer(std::move(download))
    {
    }

    void work(const std::stop_token& stop)
    {
        const auto outcome = walk(stop);
        // walk() takes this lock for each packet, so it must have returned before the lock is
        // taken here.
        const std::lock_guard lock(_mutex);
        _result.outcome = outcome;
    }

    Result result() const
    {
        const std::lock_guard lock(_mutex);
        return _result;
    }

private:
    Outcome walk(const std::stop_token& stop)
    try {
        _demuxer.startAt(0, stop);
        if (!_demuxer.hasSound())
            return Outcome::Broken;
        while (const auto packet = _demuxer.next()) {
            const std::lock_guard lock(_mutex);
            // The end of the latest packet is the length so far: one at 2.5 s that lasts 0.5 s
            // gives 3 s. The outcome stays Unfinished until the walk is over.
            _result = {_demuxer.bytesRead(), packet->timeS + packet->durationS};
        }
        return Outcome::Ended;
    } catch (const std::exception&) {
        return Outcome::Broken;
    }

    Demuxer _demuxer;
    mutable std::mutex _mutex;
    Result _result;
};

class SoundDownload final : public ISoundFile {
public:
    explicit SoundDownload(std::weak_ptr<ISoundFileHost> host)
        : _host(std::move(host))
    {
    }

    void start(std::string_view url)
    {
        const Callback<> onNews(this, &SoundDownload::report);
        _download = std::make_shared<FileDownload>(std::string(url), FileDownload::Ranges::Never, onNews);
        _download->start();
        _survey = std::make_shared<Survey>(_download);
        _worker = Worker("sound survey", [survey = _survey, onNews, mailbox = Loop::current().mailbox()](auto stop) {
            survey->work(stop);
            // The outcome is stored by now, so the report need not wait for the timer.
            mailbox.post(onNews);
        });
        _reports.repeat(REPORT_INTERVAL, onNews);
    }

    std::shared_ptr<IStreamSource> createSource(std::weak_ptr<IStreamHost> host) override
    {
        return createFileSource(std::move(host), _download);
    }

    void destroy() override
    {
        // Without a host, a report that is still queued returns before it does anything.
        _host.reset();
        _reports.cancel();
        _worker.stop();
        _download->cancel();
    }

private:
    /// One piece of news at a time, since the host may close the sound inside any.
    void report()
    {
        const auto host = _host.lock();
        if (!host)
            return;
        const auto survey = _survey->result();
        const auto download = _download->progress();
        // Opening is told first, even if the download has already failed or finished; a later
        // report tells the rest.
        if (download.opened && !std::exchange(_opened, true)) {
            host->onOpened();
        } else if (download.failed() || survey.outcome == Survey::Outcome::Broken) {
            // This drops only the weak reference, so the host locked above stays valid for the
            // call that follows.
            destroy();
            host->onLoadFailed();
        } else if (download.state == FileDownload::State::Complete && survey.outcome == Survey::Outcome::Ended) {
            destroy();
            host->onLoaded(download.bytesLoaded, survey.lengthS);
        } else if (std::exchange(_reportedBytes, survey.bytes) != survey.bytes) {
            // These are the bytes surveyed, not those downloaded, so that they match the length.
            // An unknown total is told as 0.
            host->onProgress(survey.bytes, download.bytesTotal.value_or(0), survey.lengthS);
        }
    }

    std::weak_ptr<ISoundFileHost> _host;
    std::shared_ptr<FileDownload> _download;
    std::shared_ptr<Survey> _survey;
    Worker _worker;
    Timeout _reports;
    bool _opened = false;
    std::uint64_t _reportedBytes = 0;
};

} // namespace

std::shared_ptr<ISoundFile> startSoundDownload(std::string_view url, std::weak_ptr<ISoundFileHost> host)
{
    auto download = make<SoundDownload>(std::move(host));
    download->start(url);
    return download;
}

} // namespace runtime
