#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/media/adaptive/Bootstrap.h"
#include "runtime/media/adaptive/Manifest.h"
#include "runtime/media/adaptive/MediaError.h"

namespace runtime {

class Download;
class UrlLoader;

/// What there is to fetch: the manifest and the rungs' bootstraps. A bootstrap is fetched when it is first
/// needed, and while the stream is live, that of the followed rung is kept up to date.
///
/// Times are seconds on the stream's own time line. Nothing but `load` may be used before it has succeeded.
class Presentation final : public Object {
public:
    struct Notifications {
        Callback<std::optional<MediaError>> loaded;
        /// After that, whenever a bootstrap has come or failed to.
        Callback<> changed;
    };

    explicit Presentation(std::shared_ptr<MediaResource> resource);

    void load(Notifications notifications);
    void destroy();

    const MediaResource& resource() const { return *_resource; }
    const Manifest& manifest() const { return *_resource->manifest(); }

    /// Null when it is missing or out of date: `refresh` fetches it.
    const Bootstrap* bootstrap(int rung) const;
    void refresh(int rung);
    /// Why the last refresh failed, told once.
    std::optional<MediaError> takeError(int rung);
    /// The rung must have its bootstrap, which it then never loses.
    void follow(int rung);

    bool live() const { return followed().live(); }
    /// The stretch that can be played now.
    double start() const;
    double end() const { return followed().end(); }
    /// Where a live play begins, and where one goes on that the window has left behind.
    double livePoint() const;
    double rejoinPoint() const;
    /// The server answers, but has had nothing new for some fragments' time.
    bool sourceStalled() const;

private:
    struct RungIndex {
        std::shared_ptr<Download> download;
        std::optional<Bootstrap> bootstrap;
        std::optional<MediaError> error;
        Milliseconds fetchedAt{0};
        Milliseconds grewAt{0};
    };

    void fetchManifest(std::string url, Callback<const UrlLoader&> read);
    void continueLoading(std::optional<MediaError> error);
    void openIndexes();
    void readInlineBootstrap(int rung, const UrlLoader& loader);
    void accept(int rung, std::string_view bytes);
    void onRefreshed(int rung, std::optional<MediaError> error);
    void schedulePoll();
    Milliseconds pollPeriod() const;
    /// It has had nothing new for some fragments' time. The rung must have its bootstrap.
    bool hasStalled(const RungIndex& index) const;
    const Bootstrap& followed() const { return *_indexes[_followed].bootstrap; }

    std::shared_ptr<MediaResource> _resource;
    Notifications _notify;
    std::shared_ptr<Download> _manifestDownload;
    Manifest _draft;
    std::vector<RungIndex> _indexes;
    int _followed = 0;
    bool _loaded = false;
    Timeout _next;
};

} // namespace runtime
