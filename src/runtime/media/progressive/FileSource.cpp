/*
 * Plays a file by demuxing it on a worker and handing the packets to the host's pipeline on the
 * loop's thread. A seek starts a Reading, which fills a batch under its mutex and posts onBatch;
 * onDataWanted then takes the batch, and deliver passes on its metadata, packets and outcome in
 * that order. Taking makes room again, so a pipeline that wants nothing lets the worker block once
 * the batch is full. The first seek needs play before it, which makes the demuxer that successive
 * readings share.
 */
#include "runtime/media/progressive/FileSource.h"

#include "runtime/base/Timeout.h"
#include "runtime/base/Worker.h"
#include "runtime/media/MediaClient.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/StreamSource.h"
#include "runtime/media/pipeline/Pipeline.h"
#include "runtime/media/pipeline/RateMeter.h"
#include "runtime/media/progressive/Demuxer.h"
#include "runtime/media/progressive/FileDownload.h"

namespace runtime {

namespace {

constexpr double COMFORTABLE_BUFFER_S = 2;
constexpr auto GATHERING_TIME = 20ms;

/// The demuxer passes from one reading to the next, once the earlier has noticed that it was stopped.
struct SharedDemuxer {
    explicit SharedDemuxer(std::shared_ptr<FileDownload> download)
        : demuxer(std::move(download))
    {
    }

    std::mutex turn;
    Demuxer demuxer;
};

/// One pass through the file from a starting time, on a worker. Each seek has its own, so nothing stale gets through.
class Reading {
public:
    enum class Outcome { Unfinished, Ended, Broken };

    struct Batch {
        Value metaData;
        std::vector<Packet> packets;
        Outcome outcome = Outcome::Unfinished;
    };

    /// `onBatch` is posted when there is something to take, and then not again until it is taken.
    Reading(std::shared_ptr<SharedDemuxer> file, double startS, Task onBatch)
        : _file(std::move(file))
        , _startS(startS)
        , _onBatch(std::move(onBatch))
    {
    }

    void work(const std::stop_token& stop)
    {
        const std::lock_guard turn(_file->turn);
        // The reading may have been replaced while it waited for its turn.
        if (stop.stop_requested())
            return;
        const auto outcome = readToEnd(stop);
        // A stopped reading leaves its loop as Ended or throws its way to Broken, but add drops
        // changes after a stop, so neither outcome gets out.
        add(stop, [&] { _batch.outcome = outcome; });
    }

    // Empties the batch, so that the worker may go on, and lets the next change post again. Only
    // the worker waits on _taken, so waking one is enough.
    Batch take()
    {
        const std::lock_guard lock(_mutex);
        _posted = false;
        _taken.notify_one();
        return std::exchange(_batch, {});
    }

private:
    static constexpr std::size_t PACKETS_IN_BATCH = 64;

    Outcome readToEnd(const std::stop_token& stop)
    try {
        auto& demuxer = _file->demuxer;
        demuxer.startAt(_startS, stop);
        add(stop, [&] { _batch.metaData = demuxer.metaData(); });
        while (!stop.stop_requested()) {
            auto packet = demuxer.next();
            if (!packet)
                break;
            add(stop, [&] { _batch.packets.push_back(std::move(*packet)); });
        }
        return Outcome::Ended;
    } catch (const std::exception&) {
        return Outcome::Broken;
    }

    // Waits while 64 packets lie untaken. The metadata and the outcome go the same way, which
    // keeps them in order with the packets.
    template <class Change>
    void add(const std::stop_token& stop, Change change)
    {
        std::unique_lock lock(_mutex);
        _taken.wait(lock, stop, [&] { return _batch.packets.size() < PACKETS_IN_BATCH; });
        if (stop.stop_requested())
            return;
        change();
        if (!std::exchange(_posted, true))
            _mailbox.post(_onBatch);
    }

    const std::shared_ptr<SharedDemuxer> _file;
    const double _startS;
    const Mailbox _mailbox = Loop::current().mailbox();
    const Task _onBatch;
    std::mutex _mutex;
    std::condition_variable_any _taken;
    Batch _batch;
    bool _posted = false;
};

class FileSource final : public IStreamSource {
public:
    FileSource(std::weak_ptr<IStreamHost> host, std::shared_ptr<FileDownload> download)
        : _host(std::move(host))
        , _download(std::move(download))
    {
    }
    ~FileSource() override { destroy(); }

    Kind kind() const override { return Kind::File; }

    void play(std::string_view url, double startS) override
    {
        // A download handed in is used as it is; only one made here has its progress taken and is
        // cancelled here.
        if (!_download) {
            _ownsDownload = true;
            _download = std::make_shared<FileDownload>(
                std::string(url), FileDownload::Ranges::Use, Callback<>(this, &FileSource::onProgress));
            _download->start();
        }
        _file = std::make_shared<SharedDemuxer>(_download);
        seek(startS);
    }

    void seek(double targetS) override
    {
        _reading = std::make_shared<Reading>(_file, targetS, Callback<>(this, &FileSource::onBatch));
        // The worker's function holds the reading itself, so one that has yet to notice its stop
        // outlives its replacement in _reading.
        _worker = Worker("demuxer", [reading = _reading](const std::stop_token& stop) { reading->work(stop); });
    }

    /// Files have no common time line to splice on.
    void switchTo(std::string_view) override
    {
        if (const auto host = _host.lock())
            host->onSwitchFailed();
    }

    void onDataWanted() override
    {
        const auto host = _host.lock();
        // An untaken batch posts nothing more, so when the pipeline wants no data the flow rests
        // until the next call.
        if (host && host->pipeline().wantsData())
            deliver(_reading->take(), *host);
    }

    void onStarved() override
    {
        if (const auto host = _host.lock())
            fail(*host);
    }

    void destroy() override
    {
        // The host goes first, so that callbacks still to come find none and return. The
        // destructor calls this too, so it must bear a second run.
        _host.reset();
        _worker.stop();
        _collection.cancel();
        if (_ownsDownload)
            _download->cancel();
    }

    std::uint64_t bytesLoaded() const override { return _progress.bytesLoaded; }

    // While the length is unknown the total stays one byte ahead, 5001 for 5000 loaded, so the
    // file never looks complete.
    std::uint64_t bytesTotal() const override { return _progress.bytesTotal.value_or(_progress.bytesLoaded + 1); }

private:
    void onBatch()
    {
        const auto host = _host.lock();
        if (!host)
            return;
        // With time in hand, letting the batch fill saves the two threads from waking each other for every packet.
        const auto& pipeline = host->pipeline();
        const bool relaxed = !pipeline.filling() && pipeline.bufferLengthS() > COMFORTABLE_BUFFER_S;
        _collection.start(relaxed ? GATHERING_TIME : 0ms, {this, &FileSource::onDataWanted});
    }

    void onProgress()
    {
        const auto host = _host.lock();
        if (!host)
            return;
        const auto before = std::exchange(_progress, _download->takeProgress());
        // Progress is cumulative, but the meter gets differences: from 100,000 bytes in 400 ms to
        // 160,000 in 500 ms, it records 60,000 bytes in 100 ms.
        host->meter().record(_progress.bytesLoaded - before.bytesLoaded, _progress.busy - before.busy);
        if (_progress.opened && !std::exchange(_started, true))
            host->onStarted();
        if (_progress.failed())
            host->onFailed(
                _progress.state == FileDownload::State::NotFound ? status::PLAY_STREAM_NOT_FOUND : status::PLAY_FAILED);
    }

    void deliver(Reading::Batch batch, IStreamHost& host)
    {
        // The download's news explains the demuxer's, so it goes first.
        if (_ownsDownload)
            onProgress();
        // A reading after a seek brings the metadata again, but the host hears it once. The test
        // for absence comes first, or a batch without metadata would use up the flag.
        if (!batch.metaData.isAbsent() && !std::exchange(_described, true))
            host.onMessage(IMediaClient::ON_META_DATA, {batch.metaData}, NaN);
        for (auto& packet : batch.packets)
            host.pipeline().push(std::move(packet));

        if (batch.outcome == Reading::Outcome::Ended)
            host.onEndOfData();
        else if (batch.outcome == Reading::Outcome::Broken)
            fail(host);
    }

    void fail(IStreamHost& host)
    {
        host.onFailed(status::PLAY_FAILED);
        if (_ownsDownload)
            _download->cancel();
    }

    std::weak_ptr<IStreamHost> _host;
    std::shared_ptr<FileDownload> _download;
    bool _ownsDownload = false;
    FileDownload::Progress _progress;
    std::shared_ptr<SharedDemuxer> _file;
    std::shared_ptr<Reading> _reading;
    Worker _worker;
    Timeout _collection;
    bool _started = false;
    bool _described = false;
};

} // namespace

// With a null download the source makes its own in play.
std::shared_ptr<IStreamSource> createFileSource(std::weak_ptr<IStreamHost> host, std::shared_ptr<FileDownload> download)
{
    return make<FileSource>(std::move(host), std::move(download));
}

} // namespace runtime
