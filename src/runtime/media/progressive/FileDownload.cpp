/*
 * Fetches a file over HTTP into a temporary file and lets readers wait for parts that have not
 * come yet. A Receiver passes on the events of one transfer, onData writes the bytes and records
 * them in _stretches, and read takes from disk what those stretches cover. Progress, stretches and
 * the current fetch are shared under _mutex. Raising _fetch.serial makes events and timers of an
 * earlier fetch lapse. A fetch that ends leads to the next gap, to a delayed resume or to a final
 * state.
 */
#include "runtime/media/progressive/FileDownload.h"

#include "runtime/base/Date.h"
#include "runtime/base/Log.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace runtime {

namespace {

constexpr auto STALL_LIMIT = 15s;
/// Waiting for this much is quicker than a new request.
constexpr std::uint64_t NEAR_BYTES = 256 << 10;
/// What a download leaves free on its disk, so that the machine's other programs go on working. A long programme
/// is legitimately large, so the file has no cap of its own.
constexpr std::uint64_t RESERVE_BYTES = 256 << 20;
/// A download that breaks off is taken up again after 1, 2, 4 and 8 s, as long as nothing comes. By then a viewer
/// whose buffer ran dry has been given up.
constexpr int RESUMES = 4;
constexpr Milliseconds FIRST_PAUSE = 1s;
/// A server may ask for a longer pause, but not for one that keeps a broken download about for good.
constexpr Milliseconds LONGEST_ASKED_PAUSE = 60s;

/// -1 on failure. "/tmp" is the last choice because it often lives in memory.
int openTemporaryFile()
{
    for (const char* folder : {static_cast<const char*>(std::getenv("TMPDIR")), "/var/tmp", "/tmp"}) {
        if (!folder)
            continue;
        auto path = std::string(folder) + "/ordwyn-media-XXXXXX";
        if (const int file = mkostemp(path.data(), O_CLOEXEC); file >= 0) {
            // Without a name the file lives only as long as its descriptor, so the system frees
            // the space even after a crash.
            unlink(path.c_str());
            return file;
        }
    }
    return -1;
}

// A write may take only part: of 1000 bytes for offset 5000, a count of 600 leaves 400 for offset
// 5600.
bool writeAt(int file, std::uint64_t offset, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto count = pwrite(file, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (count <= 0)
            return false;
        bytes.remove_prefix(count);
        offset += count;
    }
    return true;
}

bool leavesReserve(int file, std::size_t bytes)
{
    struct statvfs disk{};
    // Without the figures the write itself tells whether there is room.
    if (fstatvfs(file, &disk) != 0 || disk.f_bavail * disk.f_frsize >= bytes + RESERVE_BYTES)
        return true;
    logError("a download stopped, as its disk is nearly full");
    return false;
}

// Asked only about a download that never opened: 404 gives NotFound, while 503 gives Broken, as it
// says nothing about the file.
bool meansNotFound(const HttpOutcome& outcome)
{
    if (outcome.error == HttpError::Status)
        return outcome.status < 500;
    return outcome.error == HttpError::Unreachable || outcome.error == HttpError::BadRequest
        || outcome.error == HttpError::Redirect;
}

/// A fault of one connection, or of a server that may soon answer again. A server that refuses to be reached is
/// gone, and the player may have another.
bool mayPass(const HttpOutcome& outcome)
{
    switch (outcome.error) {
    case HttpError::CutShort:
    case HttpError::Stalled:
        return true;
    case HttpError::Status:
        return outcome.status >= 500 || outcome.status == 408 || outcome.status == 429;
    default:
        return false;
    }
}

} // namespace

// Marks the events of one transfer with the serial of its fetch, so that the download can tell a
// replaced transfer from the current one. The pointer is weak because the download itself owns the
// transfer that is given this receiver.
class FileDownload::Receiver final : public HttpReceiver {
public:
    Receiver(std::weak_ptr<FileDownload> download, std::uint64_t serial)
        : _download(std::move(download))
        , _serial(serial)
    {
    }

    void onResponse(const HttpResponse& response) override
    {
        _offset = response.firstByte();
        // Time counts from the response on, which keeps the wait for the server out of busy. A
        // response at 300 ms and data at 350 and 420 ms give 50 and 70 ms.
        _elapsed = response.elapsed;
        if (const auto download = _download.lock())
            download->onResponse(_serial, response);
    }

    Flow onData(std::string_view bytes, Milliseconds elapsed) override
    {
        if (const auto download = _download.lock())
            download->onData(_serial, _offset, bytes, elapsed - _elapsed);
        _offset += bytes.size();
        _elapsed = elapsed;
        return Flow::Continue;
    }

    void onEnd(const HttpOutcome& outcome) override
    {
        if (const auto download = _download.lock())
            download->onEnd(_serial, outcome);
    }

private:
    const std::weak_ptr<FileDownload> _download;
    const std::uint64_t _serial;
    std::uint64_t _offset = 0;
    Milliseconds _elapsed{0};
};

FileDownload::FileDownload(std::string url, Ranges ranges, Task onProgress)
    : _url(std::move(url))
    , _onProgress(std::move(onProgress))
    , _file(openTemporaryFile())
    , _allowsLeaps(ranges == Ranges::Use)
{
}

// Cannot be part of the constructor: fetchFrom uses weak_from_this, which is empty until a
// shared_ptr owns the download.
void FileDownload::start()
{
    const std::lock_guard lock(_mutex);
    fetchFrom(0);
}

void FileDownload::cancel()
{
    const std::lock_guard lock(_mutex);
    if (active())
        finish(State::Broken);
}

FileDownload::Progress FileDownload::progress() const
{
    const std::lock_guard lock(_mutex);
    return _progress;
}

FileDownload::Progress FileDownload::takeProgress()
{
    const std::lock_guard lock(_mutex);
    _progressPosted = false;
    return _progress;
}

bool FileDownload::allowsLeaps() const
{
    const std::lock_guard lock(_mutex);
    return _allowsLeaps || _progress.state == State::Complete;
}

std::optional<std::size_t> FileDownload::read(
    std::uint64_t offset, std::span<std::uint8_t> buffer, const std::stop_token& stop)
{
    std::unique_lock lock(_mutex);
    const auto beyondEnd = [&] { return offset >= _progress.bytesTotal.value_or(NOWHERE); };
    // Held bytes are checked first, so a broken download still serves them. Otherwise the reader
    // steers the download to its offset. After such a leap head equals offset, so the next wake-up
    // does not ask anew.
    _news.wait(lock, stop, [&] {
        if (firstMissingFrom(offset) > offset || beyondEnd() || !active() || stop.stop_requested())
            return true;
        leapTo(offset);
        return false;
    });
    if (stop.stop_requested())
        return std::nullopt;
    if (beyondEnd())
        return 0;
    const auto available = std::min<std::uint64_t>(firstMissingFrom(offset) - offset, buffer.size());
    // Stretches never shrink, so the counted bytes stay readable without the lock, and a slow disk
    // holds nobody else up.
    lock.unlock();

    const auto count = pread(_file.number(), buffer.data(), available, static_cast<off_t>(offset));
    return count > 0 ? std::optional<std::size_t>(count) : std::nullopt;
}

void FileDownload::onResponse(std::uint64_t serial, const HttpResponse& response)
{
    const std::lock_guard lock(_mutex);
    if (serial != _fetch.serial)
        return;

    if (!_progress.opened) {
        _progress.opened = true;
        _progress.state = State::Loading;
        _progress.bytesTotal = response.resourceLength();
        _allowsLeaps = _allowsLeaps && _progress.bytesTotal;
    }
    const bool rangeIgnored = response.status != 206;
    // A new length means that the file has changed on the server, and its bytes must not mix with
    // those already held.
    if (response.resourceLength() != _progress.bytesTotal || (!rangeIgnored && response.firstByte() != _fetch.first))
        return finish(State::Broken);
    // The answer brings the whole file from byte 0, so the fetch starts over without an end. It
    // keeps its serial, or its own data would be ignored.
    if (rangeIgnored) {
        _allowsLeaps = false;
        _fetch = {.serial = serial};
    }
    spreadNews();
}

void FileDownload::onData(std::uint64_t serial, std::uint64_t offset, std::string_view bytes, Milliseconds busy)
{
    std::unique_lock lock(_mutex);
    if (serial != _fetch.serial)
        return;
    if (offset + bytes.size() > _progress.bytesTotal.value_or(NOWHERE))
        return finish(State::Broken);

    // Readers need not wait for the disk. Meanwhile the download may finish or a reader may leap,
    // hence the checks afterwards.
    lock.unlock();
    const bool written = leavesReserve(_file.number(), bytes.size()) && writeAt(_file.number(), offset, bytes);
    lock.lock();
    if (!active())
        return;
    if (!written)
        return finish(State::Broken);

    // Recorded only after the write, as read trusts the stretches. Bytes of a fetch replaced in
    // the meantime count too, since they are right for their offset; only head belongs to the
    // current fetch.
    const auto loadedBefore = _progress.bytesLoaded;
    addStretch(offset, offset + bytes.size());
    // Bytes that were already held are no progress, so a server that repeats them cannot renew the
    // resumes for ever.
    if (_progress.bytesLoaded > loadedBefore)
        _fruitlessResumes = 0;
    _progress.busy += busy;
    if (serial == _fetch.serial)
        _fetch.head = offset + bytes.size();
    spreadNews();
}

void FileDownload::onEnd(std::uint64_t serial, const HttpOutcome& outcome)
{
    const std::lock_guard lock(_mutex);
    if (serial != _fetch.serial)
        return;
    if (outcome.succeeded()) {
        if (!_progress.bytesTotal)
            _progress.bytesTotal = _fetch.head;
        return fetchNextGap();
    }
    if (!_progress.opened)
        return finish(meansNotFound(outcome) ? State::NotFound : State::Broken);
    // Without its length the file cannot be asked for where it broke.
    if (!mayPass(outcome) || !_progress.bytesTotal)
        return finish(State::Broken);
    // The server's date and the timers belong to the loop's thread.
    _mailbox.post([download = weak_from_this(), serial, headers = outcome.errorHeaders] {
        if (const auto alive = download.lock())
            alive->resumeLater(serial, headers);
    });
}

void FileDownload::resumeLater(std::uint64_t serial, const HttpHeaders& headers)
{
    const std::lock_guard lock(_mutex);
    if (serial != _fetch.serial)
        return;
    // The server can lengthen the pause but not shorten it: after two fruitless resumes 4 s are
    // due, and a wish for 10 s makes it 10, while one for 61 s ends the download.
    const auto pause = std::max(FIRST_PAUSE * (1 << _fruitlessResumes), retryAfter(headers, epochMs()).value_or(0s));
    if (_fruitlessResumes == RESUMES || pause > LONGEST_ASKED_PAUSE)
        return finish(State::Broken);
    ++_fruitlessResumes;
    auto& loop = Loop::current();
    loop.schedule(loop.now() + pause, [download = weak_from_this(), serial] {
        if (const auto alive = download.lock())
            alive->resume(serial);
    });
}

void FileDownload::resume(std::uint64_t serial)
{
    const std::lock_guard lock(_mutex);
    // A reader's leap may have asked already.
    if (serial != _fetch.serial)
        return;
    // The break may have come after the last missing byte, and fetchGapFrom needs a gap to ask
    // for.
    if (_progress.bytesLoaded >= *_progress.bytesTotal)
        return finish(State::Complete);
    fetchGapFrom(_fetch.head);
}

bool FileDownload::active() const
{
    return _progress.state == State::Connecting || _progress.state == State::Loading;
}

void FileDownload::fetchFrom(std::uint64_t offset)
{
    HttpRequest request{.url = _url, .maxBodyBytes = HttpRequest::UNLIMITED, .stallLimit = STALL_LIMIT};
    // The serial is raised before the receiver is made, because the receiver carries it.
    _fetch = {.serial = _fetch.serial + 1, .first = offset, .head = offset};
    if (_progress.opened) {
        const auto next = _stretches.upper_bound(offset);
        _fetch.end = next == _stretches.end() ? *_progress.bytesTotal : next->first;
        // The range names its last byte: a gap from 100 up to a stretch at 300 is asked for as 100
        // to 299.
        request.range = {offset, _fetch.end - 1};
    } else if (_allowsLeaps) {
        // Not every server that honours ranges says so, but each shows it in its answer to this one.
        request.range = ByteRange{};
    }
    _transfer = HttpTransfer(std::move(request), std::make_shared<Receiver>(weak_from_this(), _fetch.serial));
}

void FileDownload::fetchNextGap()
{
    if (_progress.bytesLoaded >= *_progress.bytesTotal)
        return finish(State::Complete);
    // A fetch that succeeded without bringing a byte would otherwise be repeated without end.
    if (!_allowsLeaps || _fetch.head == _fetch.first)
        return finish(State::Broken);
    fetchGapFrom(_fetch.head);
}

/// The gaps ahead come first, since that is where playback is heading.
void FileDownload::fetchGapFrom(std::uint64_t offset)
{
    // With 0 to 100 and 300 to 500 held of 500 bytes, offset 500 finds nothing ahead, so the fetch
    // starts at 100.
    const auto ahead = firstMissingFrom(offset);
    fetchFrom(ahead < *_progress.bytesTotal ? ahead : firstMissingFrom(0));
}

void FileDownload::leapTo(std::uint64_t offset)
{
    // With head at 1,000,000 a reader at 1,200,000 waits, as 200,000 is under 262,144, but one at
    // 1,300,000 gets a new request. Bytes before head or from end on would not come with this
    // fetch at all.
    const bool comesSoon = offset >= _fetch.head && offset < _fetch.end && offset - _fetch.head < NEAR_BYTES;
    if (_progress.opened && _allowsLeaps && !comesSoon)
        fetchFrom(offset);
}

// Merges the new stretch with those it overlaps or touches. With 0 to 100 and 200 to 300 held,
// adding 100 to 200 leaves 0 to 300; bytesLoaded loses 200 and gains 300, so it grows by the 100
// new bytes.
void FileDownload::addStretch(std::uint64_t start, std::uint64_t end)
{
    auto stretch = _stretches.upper_bound(start);
    if (stretch != _stretches.begin() && std::prev(stretch)->second >= start)
        --stretch;
    while (stretch != _stretches.end() && stretch->first <= end) {
        start = std::min(start, stretch->first);
        end = std::max(end, stretch->second);
        _progress.bytesLoaded -= stretch->second - stretch->first;
        stretch = _stretches.erase(stretch);
    }
    _stretches.emplace(start, end);
    _progress.bytesLoaded += end - start;
}

// One look back is enough, as no stretch touches the next. With 100 to 200 held, 150 gives 200,
// while 50 and 250 give themselves. The result may be the file's length.
std::uint64_t FileDownload::firstMissingFrom(std::uint64_t offset) const
{
    const auto next = _stretches.upper_bound(offset);
    return next == _stretches.begin() ? offset : std::max(offset, std::prev(next)->second);
}

// The raised serial silences whatever the transfer or a timer still brings, and the news wakes
// readers that would otherwise wait for nothing.
void FileDownload::finish(State state)
{
    _progress.state = state;
    ++_fetch.serial;
    _transfer.cancel();
    spreadNews();
}

void FileDownload::spreadNews()
{
    _news.notify_all();
    if (!std::exchange(_progressPosted, true))
        _mailbox.post(_onProgress);
}

} // namespace runtime
