#pragma once

#include "runtime/base/Loop.h"
#include "runtime/data/FileDescriptor.h"
#include "runtime/net/HttpTransfer.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <span>
#include <stop_token>

namespace runtime {

/// An HTTP file on its way into an unlinked temporary file, from which workers read while it grows. It is made on
/// the loop's thread; after that any thread may use it.
class FileDownload : public std::enable_shared_from_this<FileDownload> {
public:
    /// With `Use`, the download leaps to where a reader waits, if the server allows, and fills the gaps afterwards.
    /// Either way, one that breaks off after the server has answered is asked for again from where it broke.
    enum class Ranges { Use, Never };
    enum class State { Connecting, Loading, Complete, NotFound, Broken };

    struct Progress {
        State state = State::Connecting;
        /// The server has answered with the file, whatever came of it.
        bool opened = false;
        std::uint64_t bytesLoaded = 0;
        std::optional<std::uint64_t> bytesTotal;
        /// The time that the loaded bytes took.
        Milliseconds busy{0};

        bool failed() const { return state == State::NotFound || state == State::Broken; }
    };

    /// `onProgress` is posted when there is news, and then not again until `takeProgress`.
    FileDownload(std::string url, Ranges ranges, Task onProgress);

    void start();
    /// What has arrived stays readable.
    void cancel();

    Progress progress() const;
    Progress takeProgress();
    /// Whether reading far ahead is quick.
    bool allowsLeaps() const;

    /// Waits for at least one byte and gives their count, or 0 at the end of the file. Nothing when they will never
    /// come, or when stopped.
    std::optional<std::size_t> read(std::uint64_t offset, std::span<std::uint8_t> buffer, const std::stop_token& stop);

private:
    class Receiver;

    static constexpr std::uint64_t NOWHERE = UINT64_MAX;

    /// The request under way: it is to bring the bytes from `first` up to `end`, and has got to `head`.
    struct Fetch {
        std::uint64_t serial = 0;
        std::uint64_t first = 0;
        std::uint64_t head = 0;
        std::uint64_t end = NOWHERE;
    };

    void onResponse(std::uint64_t serial, const HttpResponse& response);
    void onData(std::uint64_t serial, std::uint64_t offset, std::string_view bytes, Milliseconds busy);
    void onEnd(std::uint64_t serial, const HttpOutcome& outcome);
    /// On the loop's thread, after the fetch of that serial broke off with a fault that may pass.
    void resumeLater(std::uint64_t serial, const HttpHeaders& headers);
    void resume(std::uint64_t serial);

    // These are called with the lock held.
    bool active() const;
    void fetchFrom(std::uint64_t offset);
    void fetchNextGap();
    void fetchGapFrom(std::uint64_t offset);
    void leapTo(std::uint64_t offset);
    void addStretch(std::uint64_t start, std::uint64_t end);
    std::uint64_t firstMissingFrom(std::uint64_t offset) const;
    void finish(State state);
    void spreadNews();

    const std::string _url;
    const Mailbox _mailbox = Loop::current().mailbox();
    const Task _onProgress;
    const FileDescriptor _file;

    mutable std::mutex _mutex;
    std::condition_variable_any _news;
    Progress _progress;
    bool _progressPosted = false;
    bool _allowsLeaps;
    /// The start and end of each stretch that the file holds. None touches another.
    std::map<std::uint64_t, std::uint64_t> _stretches;
    Fetch _fetch;
    /// The fetches asked for again since the file last grew.
    int _fruitlessResumes = 0;
    HttpTransfer _transfer;
};

} // namespace runtime
