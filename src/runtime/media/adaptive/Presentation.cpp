/*
 * Loads a manifest, fills in the rungs that link to further manifests, and then keeps the rungs'
 * bootstraps. Loading is a chain of callbacks: each manifest download ends in `continueLoading`,
 * which starts the next one or goes on to `openIndexes`. The followed rung's bootstrap supplies
 * the time line, the live state and the poll period, so it must be there before these are asked
 * for. A refresh ends in `onRefreshed`, which plans the next poll and notifies the owner.
 */
#include "runtime/media/adaptive/Presentation.h"

#include "runtime/base/ByteReader.h"
#include "runtime/media/adaptive/Download.h"

#include <algorithm>

namespace runtime {

namespace {

/// Another supplier is a better bet than a second try.
constexpr int MANIFEST_ATTEMPTS = 1;
constexpr int BOOTSTRAP_ATTEMPTS = 3;

constexpr double BEHIND_EDGE = 12;
/// Far enough that the window does not catch up again at the next short pause.
constexpr double INTO_WINDOW = 60;

Manifest manifestIn(const UrlLoader& loader)
{
    return Manifest::parse(loader.text(), loader.response().url);
}

} // namespace

Presentation::Presentation(std::shared_ptr<MediaResource> resource)
    : _resource(std::move(resource))
    , _manifestDownload(make<Download>())
{
}

void Presentation::load(Notifications notifications)
{
    _notify = std::move(notifications);
    // A known manifest skips the download, yet the indexes are opened through the timer, so
    // `loaded` is not called from inside `load`.
    if (_resource->manifest())
        return _next.start(0ms, {this, &Presentation::openIndexes});
    fetchManifest(_resource->url(), {this, [this](const UrlLoader& loader) { _draft = manifestIn(loader); }});
}

void Presentation::destroy()
{
    _notify = {};
    _next.cancel();
    _manifestDownload->cancel();
    for (const auto& index : _indexes)
        index.download->cancel();
}

void Presentation::fetchManifest(std::string url, Callback<const UrlLoader&> read)
{
    _manifestDownload->start({std::move(url), MANIFEST_ATTEMPTS, std::move(read), MediaError::ManifestInvalid,
        {this, &Presentation::continueLoading}});
}

void Presentation::continueLoading(std::optional<MediaError> error)
{
    if (error)
        return _notify.loaded(error);

    for (auto& rung : _draft.rungs) {
        // Linked manifests are fetched one at a time: after each, the search starts over, until no
        // `url` is empty. The captured `rung` refers into `_draft`, whose rungs must stay in place
        // until the download ends.
        if (rung.url.empty()) {
            return fetchManifest(rung.manifestUrl,
                {this, [this, &rung](const UrlLoader& loader) { _draft.complete(rung, manifestIn(loader)); }});
        }
    }
    _resource->setManifest(std::make_shared<Manifest>(std::move(_draft)));
    openIndexes();
}

void Presentation::openIndexes()
{
    const auto& rungs = manifest().rungs;
    for (int rung = 0; rung < std::ssize(rungs); ++rung) {
        _indexes.push_back({make<Download>()});
        try {
            // Inline bootstraps need no download and are parsed for every rung now; linked ones
            // wait until they are needed.
            if (rungs[rung].bootstrapUrl.empty())
                accept(rung, rungs[rung].bootstrapBytes);
        } catch (const MalformedData&) {
            return _notify.loaded(MediaError::ManifestInvalid);
        }
    }
    if (_indexes[_followed].bootstrap)
        onRefreshed(_followed, std::nullopt);
    else
        refresh(_followed);
}

const Bootstrap* Presentation::bootstrap(int rung) const
{
    const auto& index = _indexes[rung];
    if (!index.bootstrap)
        return nullptr;
    // The poll covers the followed rung only, so another live rung's bootstrap counts as current
    // for just one poll period.
    const bool recent = Loop::current().now() - index.fetchedAt <= pollPeriod();
    return rung == _followed || recent || !index.bootstrap->live() ? &*index.bootstrap : nullptr;
}

void Presentation::refresh(int rung)
{
    auto& download = *_indexes[rung].download;
    if (download.active())
        return;

    const auto& source = manifest().rungs[rung];
    const bool isInline = source.bootstrapUrl.empty();
    const auto read = [this, rung, isInline](const UrlLoader& loader) {
        isInline ? readInlineBootstrap(rung, loader) : accept(rung, loader.data());
    };
    download.start({isInline ? source.manifestUrl : source.bootstrapUrl, BOOTSTRAP_ATTEMPTS, {this, read},
        MediaError::ManifestInvalid,
        {this, [this, rung](std::optional<MediaError> error) { onRefreshed(rung, error); }}});
}

void Presentation::readInlineBootstrap(int rung, const UrlLoader& loader)
{
    // By place and not by URL, which may carry a new token each time.
    const auto& rungs = manifest().rungs;
    // With manifests A, B, A, rung 2 has one earlier rung from A, so its place is 1 and it takes
    // the second rung of the new A.
    const auto place =
        std::ranges::count(rungs.begin(), rungs.begin() + rung, rungs[rung].manifestUrl, &Manifest::Rung::manifestUrl);
    const auto latest = manifestIn(loader);
    if (place >= std::ssize(latest.rungs))
        throw MalformedData("A manifest has lost a rung");
    accept(rung, latest.rungs[place].bootstrapBytes);
}

void Presentation::accept(int rung, std::string_view bytes)
{
    auto latest = Bootstrap::parse(bytes);
    auto& index = _indexes[rung];
    // Noted even when the issue is then refused, because a stall is measured up to the latest
    // answer.
    index.fetchedAt = Loop::current().now();
    if (index.bootstrap) {
        // A cache can serve an issue older than the one before, but not for long. A source that has started again
        // numbers its fragments anew, and once the known issue has stopped growing, the lower numbers hold.
        if (latest.last().number < index.bootstrap->last().number && !hasStalled(index))
            return;
        latest.continueFrom(*index.bootstrap);
    }
    // A changed last number counts as growth, and the first issue starts the clock.
    if (!index.bootstrap || latest.last().number != index.bootstrap->last().number)
        index.grewAt = index.fetchedAt;
    index.bootstrap = std::move(latest);
}

void Presentation::onRefreshed(int rung, std::optional<MediaError> error)
{
    _indexes[rung].error = error;
    // Polling goes on after a failed refresh too, as long as an earlier bootstrap is there to give
    // the period.
    if (rung == _followed && _indexes[rung].bootstrap)
        schedulePoll();
    if (std::exchange(_loaded, true))
        _notify.changed();
    else
        _notify.loaded(error);
}

std::optional<MediaError> Presentation::takeError(int rung)
{
    return std::exchange(_indexes[rung].error, std::nullopt);
}

void Presentation::follow(int rung)
{
    if (std::exchange(_followed, rung) != rung)
        schedulePoll();
}

void Presentation::schedulePoll()
{
    if (live())
        _next.start(pollPeriod(), {this, [this] { refresh(_followed); }});
    else
        _next.cancel();
}

Milliseconds Presentation::pollPeriod() const
{
    // Fragments of 4 s are polled every 2 s, while those of 0.6 s are held to 0.5 s and those of
    // 20 s to 5 s.
    return Seconds(std::clamp(followed().last().duration / 2, 0.5, 5.0));
}

double Presentation::start() const
{
    const double window = manifest().dvrWindow.value_or(0);
    // With a window of 30 and an end of 100 this is 70, or later if the bootstrap itself starts
    // later.
    return window > 0 ? std::max(followed().start(), end() - window) : followed().start();
}

double Presentation::livePoint() const
{
    return std::max(start(), end() - BEHIND_EDGE);
}

double Presentation::rejoinPoint() const
{
    // With DVR, a start of 100 and an end of 400, this is min(160, 388) = 160; without DVR it is
    // 388.
    return manifest().dvrWindow ? std::min(start() + INTO_WINDOW, livePoint()) : livePoint();
}

bool Presentation::sourceStalled() const
{
    return live() && hasStalled(_indexes[_followed]);
}

bool Presentation::hasStalled(const RungIndex& index) const
{
    // When all fragments last 4 s, the limit is 2 * 4 + 2 = 10 s between the last growth and the
    // last answer.
    return index.fetchedAt - index.grewAt > Seconds(2 * index.bootstrap->last().duration) + pollPeriod();
}

} // namespace runtime
