#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/media/adaptive/MediaError.h"
#include "runtime/net/UrlLoader.h"

namespace runtime {

/// Fetches one document at a time, and tries again when it does not come or cannot be read.
class Download final : public Object {
public:
    struct Job {
        std::string url;
        int attempts;
        /// Takes the body. When it throws `MalformedData`, the attempt has failed with `ifMalformed`.
        Callback<const UrlLoader&> read;
        MediaError ifMalformed;
        /// The last word, with the last attempt's error if none succeeded. It may start the next job.
        Callback<std::optional<MediaError>> done;
        /// For one attempt. A trickle never stalls and must end all the same, and is not tried again.
        Milliseconds timeLimit = 60s;
    };

    /// Replaces the job under way.
    void start(Job job);
    void cancel();
    bool active() const { return _job.has_value(); }

    /// How far the present attempt has come. The total is 0 while it is unknown.
    struct Progress {
        std::size_t bytesLoaded = 0;
        std::size_t bytesTotal = 0;
        Milliseconds since{0};
    };
    const Progress& progress() const { return _progress; }
    /// How long the server of the last failed attempt asked to be left alone.
    std::optional<Milliseconds> retryAfter() const { return _retryAfter; }
    /// The last attempt ran out of time, as a trickle does.
    bool overdue() const { return _overdue; }

protected:
    void onCreated() override;

private:
    void attempt();
    void onProgress(const ProgressEvent& progress);
    void onComplete();
    void onError(const IoErrorEvent& error);
    void onOverdue();
    void retryOrFail(MediaError error);
    void finish(std::optional<MediaError> error);

    std::shared_ptr<UrlLoader> _loader = make<UrlLoader>();
    std::optional<Job> _job;
    int _failures = 0;
    Progress _progress;
    std::optional<Milliseconds> _retryAfter;
    bool _overdue = false;
    /// The deadline of an attempt, or the wait before the next.
    Timeout _timeout;
};

} // namespace runtime
