/*
 * Runs one job at a time through a single loader, attempt by attempt, until a body has been read
 * or the job fails. A failed load or a malformed body goes to `retryOrFail`; success and a missed
 * deadline go straight to `finish`, which clears the job and then calls `done`. A job that is
 * cancelled or replaced ends without that call.
 */
#include "runtime/media/adaptive/Download.h"

#include "runtime/base/ByteReader.h"
#include "runtime/base/Date.h"

namespace runtime {

namespace {

constexpr std::uint64_t LARGEST_BODY = 64 << 20;
/// Three silent attempts must fit into the time that a viewer waits for a start.
constexpr Milliseconds STALL_LIMIT = 8s;
constexpr Milliseconds RETRY_STEP = 500ms;

MediaError mediaErrorOf(const IoErrorEvent& error)
{
    if (error.error() == HttpError::BadRequest)
        return MediaError::UrlSchemeInvalid;
    return error.status() / 100 == 4 ? MediaError::HttpClientError : MediaError::Io;
}

} // namespace

void Download::onCreated()
{
    _loader->addEventListener(ProgressEvent::PROGRESS, {this, &Download::onProgress});
    _loader->addEventListener(Event::COMPLETE, {this, &Download::onComplete});
    _loader->addEventListener(IoErrorEvent::IO_ERROR, {this, &Download::onError});
}

void Download::start(Job job)
{
    cancel();
    _job = std::move(job);
    _failures = 0;
    attempt();
}

void Download::cancel()
{
    _loader->close();
    _timeout.cancel();
    _job.reset();
    _progress = {};
}

void Download::attempt()
{
    _progress = {.since = Loop::current().now()};
    // `cancel` leaves this and `_overdue` as they are, so `done` can still ask for them.
    _retryAfter.reset();
    _overdue = false;
    _loader->load({.url = _job->url, .maxBodyBytes = LARGEST_BODY, .stallLimit = STALL_LIMIT});
    _timeout.start(_job->timeLimit, {this, &Download::onOverdue});
}

void Download::onProgress(const ProgressEvent& progress)
{
    _progress.bytesLoaded = progress.bytesLoaded();
    _progress.bytesTotal = progress.bytesTotal();
}

void Download::onComplete()
{
    try {
        _job->read(*_loader);
    } catch (const MalformedData&) {
        return retryOrFail(_job->ifMalformed);
    }
    finish(std::nullopt);
}

void Download::onError(const IoErrorEvent& error)
{
    _retryAfter = runtime::retryAfter(error.headers(), epochMs());
    retryOrFail(mediaErrorOf(error));
}

void Download::onOverdue()
{
    _overdue = true;
    finish(MediaError::Io);
}

void Download::retryOrFail(MediaError error)
{
    if (++_failures >= _job->attempts)
        return finish(error);
    _progress = {};
    // The wait grows with each failure: 500 ms after the first, 1 s after the second.
    _timeout.start(RETRY_STEP * _failures, {this, &Download::attempt});
}

void Download::finish(std::optional<MediaError> error)
{
    // A copy, because `cancel` destroys the job. The call comes last, as it may already start the
    // next one.
    const auto done = _job->done;
    cancel();
    done(error);
}

} // namespace runtime
