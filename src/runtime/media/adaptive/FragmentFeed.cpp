#include "runtime/media/adaptive/FragmentFeed.h"

#include "runtime/media/adaptive/Download.h"
#include "runtime/media/adaptive/Presentation.h"
#include "runtime/media/pipeline/Pipeline.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

/// The feed itself tries a fragment again, as long as the buffer allows.
constexpr int ATTEMPTS_OF_A_DOWNLOAD = 1;
/// A fragment may take ten times its duration to arrive, within these seconds.
constexpr double SLOWEST_DOWNLOAD = 10;
constexpr double SHORTEST_TIME_LIMIT = 20;
constexpr double LONGEST_TIME_LIMIT = 60;
/// Seconds beyond the buffer time. More would only delay the effect of a switch.
constexpr double READ_AHEAD = 8;
constexpr double THROTTLED_READ_AHEAD = 30;
/// Rungs cut at the same keyframe still differ by the sound that comes before it.
constexpr double BOUNDARY_TOLERANCE = 0.1;
/// Stamps are whole milliseconds.
constexpr double SAME_TIME = 0.0015;
constexpr int FRAGMENTS_AFTER_FAILED_SWITCH = 5;
constexpr Milliseconds WAIT_FOR_BOOTSTRAP = 2s;

std::vector<double> bitratesOf(const Manifest& manifest)
{
    std::vector<double> bitrates;
    for (const auto& rung : manifest.rungs)
        bitrates.push_back(rung.item.bitrate);
    return bitrates;
}

} // namespace

FragmentFeed::FragmentFeed(
    std::shared_ptr<Presentation> presentation, std::shared_ptr<Pipeline> pipeline, Notifications notifications)
    : _presentation(std::move(presentation))
    , _pipeline(std::move(pipeline))
    , _notify(std::move(notifications))
    , _rule(bitratesOf(_presentation->manifest()))
    , _readers(_presentation->manifest().rungs.size())
    , _download(make<Download>())
{
}

void FragmentFeed::configure(const AdaptiveStream::Settings& settings)
{
    _settings = settings;
    wake();
}

void FragmentFeed::seek(double time)
{
    _download->cancel();
    _retry.cancel();
    _retries.reset();
    _fallback.reset();
    _speedCheck.cancel();
    _running = true;
    _position = _seekTarget = time;
    _lastNumber.reset();
    _lastSoundTime = -INFINITE;
    setAtEdge(false);
    wake();
}

void FragmentFeed::wake()
{
    if (_running)
        _wakeUp.start(0ms, {this, &FragmentFeed::advance});
}

void FragmentFeed::destroy()
{
    _running = false;
    _download->cancel();
    _retry.cancel();
    _wakeUp.cancel();
    _patience.cancel();
    _speedCheck.cancel();
}

int FragmentFeed::rung() const
{
    return _rung.value_or(std::clamp(_presentation->resource().initialIndex(), 0, _settings.maxAllowedIndex));
}

void FragmentFeed::advance()
{
    if (!_running || _download->active() || _retry.pending() || !hasRoom())
        return;
    if (_fallback)
        return fallBack();

    const int wanted = chooseRung();
    if (wanted > rung() && _pipeline->filling()) {
        // A step up would prolong the viewer's wait. Where that is as good as over, the step follows it.
        if (_pipeline->bufferLengthS() < _pipeline->bufferTimeS())
            continueRung();
    } else if (wanted == rung() || !trySwitch(wanted)) {
        continueRung();
    }
}

bool FragmentFeed::hasRoom()
{
    const double wanted = _settings.bufferTime + (_settings.throttled ? THROTTLED_READ_AHEAD : READ_AHEAD);
    const double surplus = _pipeline->bufferLengthS() - wanted;
    if (surplus < 0)
        return _pipeline->wantsData();
    if (!_pipeline->paused())
        _wakeUp.start(Seconds(surplus) + 50ms, {this, &FragmentFeed::advance});
    return false;
}

int FragmentFeed::chooseRung() const
{
    if (!_settings.autoSwitch || _fragmentsBeforeSwitch > 0)
        return rung();
    return _rule.choose(rung(), _settings.maxAllowedIndex, _pipeline->bufferLengthS());
}

bool FragmentFeed::trySwitch(int rung)
{
    if (_presentation->takeError(rung)) {
        _fragmentsBeforeSwitch = FRAGMENTS_AFTER_FAILED_SWITCH;
        return false;
    }
    // At the edge the other rung is likely to have nothing either, and asking would only double the polling.
    const auto* present = _presentation->bootstrap(this->rung());
    if (present && !nextSlot(this->rung(), *present))
        return false;

    const auto* bootstrap = _presentation->bootstrap(rung);
    if (!bootstrap) {
        _presentation->refresh(rung);
        if (!_patience.pending())
            _patience.start(WAIT_FOR_BOOTSTRAP, {this, &FragmentFeed::postponeSwitch});
        return true;
    }
    const auto slot = nextSlot(rung, *bootstrap);
    if (slot)
        fetch({rung, *slot});
    return slot.has_value();
}

void FragmentFeed::postponeSwitch()
{
    _fragmentsBeforeSwitch = FRAGMENTS_AFTER_FAILED_SWITCH;
    advance();
}

void FragmentFeed::continueRung()
{
    const auto* bootstrap = _presentation->bootstrap(rung());
    if (bootstrap) {
        _presentation->follow(rung());
        if (const auto slot = nextSlot(rung(), *bootstrap))
            return fetch({rung(), *slot});
        if (!bootstrap->live()) {
            _running = false;
            return _pipeline->endData();
        }
    }

    if (const auto error = _presentation->takeError(rung()))
        lose(*error);
    else if (bootstrap)
        setAtEdge(true);
    else
        _presentation->refresh(rung());
}

std::optional<FragmentSlot> FragmentFeed::nextSlot(int rung, const Bootstrap& bootstrap) const
{
    const bool expired = bootstrap.live() && _position < bootstrap.start() - BOUNDARY_TOLERANCE;
    if (expired && _lastNumber)
        return bootstrap.at(_presentation->rejoinPoint());
    // A source that has started again numbers its fragments anew, and then only the time tells where to go on.
    const bool renumbered = _lastNumber && *_lastNumber > bootstrap.last().number;
    if (_lastNumber && rung == _rung && !renumbered)
        return bootstrap.after(*_lastNumber);
    if (_lastNumber)
        return bootstrap.at(_position + BOUNDARY_TOLERANCE);

    // A seek to the very end still shows the last picture.
    const auto slot = bootstrap.at(_position);
    return slot || bootstrap.live() ? slot : bootstrap.last();
}

void FragmentFeed::setAtEdge(bool atEdge)
{
    if (std::exchange(_atEdge, atEdge) != atEdge)
        _notify.edgeChanged();
}

void FragmentFeed::fetch(Request request)
{
    setAtEdge(false);
    _patience.cancel();
    // The same moment asked for again, after a switch that failed or from the rung below, goes on with the count of
    // its failures, so that the buffer sets the limit for all of them.
    if (std::abs(request.slot.start - _request.slot.start) > BOUNDARY_TOLERANCE)
        _retries.reset();
    _request = request;
    _fallingBack = false;
    attempt();
}

void FragmentFeed::attempt()
{
    const auto& [rung, slot] = _request;
    const Seconds timeLimit(std::clamp(SLOWEST_DOWNLOAD * slot.duration, SHORTEST_TIME_LIMIT, LONGEST_TIME_LIMIT));
    _download->start({slot.url(_presentation->manifest().rungs[rung].url), ATTEMPTS_OF_A_DOWNLOAD,
        {this, &FragmentFeed::read}, MediaError::Io, {this, &FragmentFeed::onFetched}, timeLimit});
    if (rung > 0)
        _speedCheck.repeat(Seconds(std::max(slot.duration, 1.0)), {this, &FragmentFeed::abandonIfHopeless});
}

void FragmentFeed::abandonIfHopeless()
{
    // When the link collapses, finishing a fragment of a high rung can take longer than the buffer lasts.
    const auto& progress = _download->progress();
    if (progress.bytesLoaded * 2 >= progress.bytesTotal)
        return;
    _rule.addDownload(progress.bytesLoaded, Seconds(Loop::current().now() - progress.since).count());
    if (chooseRung() >= _request.rung)
        return;
    _download->cancel();
    _speedCheck.cancel();
    advance();
}

void FragmentFeed::read(const UrlLoader& loader)
{
    _fetched = Fragment::parse(loader.data(), _readers[_request.rung]);
    _stampOffset = _fetched.placeIn(_request.slot, _stampOffset);

    const double seconds = Seconds(loader.elapsed()).count();
    _bytesLoaded += static_cast<double>(loader.data().size());
    _rule.addDownload(loader.data().size(), seconds);
    _notify.downloaded(_request.slot.duration, seconds);
}

void FragmentFeed::onFetched(std::optional<MediaError> error)
{
    _speedCheck.cancel();
    if (error)
        return onFailed(*error);
    if (_request.rung != rung() && !makeWayFor(_fetched))
        return postponeSwitch();
    push(std::exchange(_fetched, {}));
    advance();
}

void FragmentFeed::onFailed(MediaError error)
{
    const auto pause = _retries.pauseAfter(
        {error, _download->retryAfter(), _download->overdue()}, _pipeline->bufferLengthS(), _request.slot.duration);
    if (pause)
        return _retry.start(*pause, {this, &FragmentFeed::attempt});
    if (_request.rung != rung() && !_fallingBack)
        return postponeSwitch();
    // A fragment stays lost when the server says it does not exist, when the rung below could not give it either, and
    // at the lowest rung.
    if (_fallingBack || _request.rung == 0 || error == MediaError::HttpClientError)
        return lose(error);
    // The rung below may still have the moment that this one has lost, perhaps from another server.
    _fallback = {_request.rung - 1, error};
    advance();
}

void FragmentFeed::fallBack()
{
    const auto [below, error] = *_fallback;
    const auto* bootstrap = _presentation->bootstrap(below);
    if (!bootstrap && !_presentation->takeError(below))
        return _presentation->refresh(below);
    _fallback.reset();
    const auto slot = bootstrap ? nextSlot(below, *bootstrap) : std::nullopt;
    if (!slot)
        return lose(error);
    fetch({below, *slot});
    _fallingBack = true;
}

bool FragmentFeed::makeWayFor(const Fragment& fragment)
{
    // Where two rungs are cut at different places, the new fragment replaces the end of the old.
    if (!_lastNumber || _request.slot.start > _position - BOUNDARY_TOLERANCE)
        return true;
    const auto picture = std::ranges::find(fragment.packets, Track::Video, &Packet::track);
    if (!_pipeline->splice(picture == fragment.packets.end() ? _request.slot.start : picture->timeS))
        return false;
    _lastSoundTime = -INFINITE;
    return true;
}

void FragmentFeed::push(Fragment fragment)
{
    const auto [rung, slot] = _request;
    if (_rung && rung != _rung)
        _rule.noteSwitch(*_rung, rung);
    if (rung != _rung || !_lastNumber)
        _notify.rungEntered(rung, _lastNumber ? slot.start : _seekTarget);
    _presentation->follow(rung);
    _rung = rung;
    _lastNumber = slot.number;
    _position = slot.end();
    _fragmentsBeforeSwitch = std::max(0, _fragmentsBeforeSwitch - 1);

    for (auto& packet : fragment.packets) {
        if (packet.track == Track::Audio) {
            // Two rungs can both hold the sound around their boundary.
            if (packet.timeS < _lastSoundTime + SAME_TIME)
                continue;
            _lastSoundTime = packet.timeS;
        }
        _pipeline->push(std::move(packet));
    }
    for (const auto& message : fragment.messages) {
        if (message.time > _seekTarget - SAME_TIME || message.name == "onMetaData")
            _notify.message(message);
    }
}

void FragmentFeed::lose(MediaError error)
{
    _running = false;
    _notify.lost(error);
}

} // namespace runtime
