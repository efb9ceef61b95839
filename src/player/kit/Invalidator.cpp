#include "player/kit/Invalidator.h"

#include "runtime/base/ScopeExit.h"
#include "runtime/display/Shape.h"

#include <algorithm>

namespace player {

namespace {

bool immediateMode = false;
std::vector<std::weak_ptr<Invalidator>> trackedList;

/// Never shown: it is a node only to hear the frames.
std::shared_ptr<runtime::EventDispatcher> sharedTicker()
{
    static const auto ticker = runtime::make<runtime::Shape>();
    return ticker;
}

} // namespace

Invalidator::Invalidator(
    runtime::Callback<> commit, const std::shared_ptr<runtime::EventDispatcher>& ticker, std::string_view trigger)
    : _commit(std::move(commit))
    , _ticker(ticker ? ticker : sharedTicker())
    , _trigger(trigger.empty() ? runtime::FrameEvent::END : trigger)
{
}

std::shared_ptr<Invalidator> Invalidator::getTrackedInvalidator(
    runtime::Callback<> commit, const std::shared_ptr<runtime::EventDispatcher>& ticker, std::string_view trigger)
{
    auto invalidator = runtime::make<Invalidator>(std::move(commit), ticker, trigger);
    invalidator->track();
    return invalidator;
}

void Invalidator::commitTrackedImmediately(const std::function<void()>& update)
{
    const runtime::ScopeExit restore([before = std::exchange(immediateMode, true)] { immediateMode = before; });
    update();
    for (const auto& entry : std::vector(trackedList)) {
        if (const auto invalidator = entry.lock(); invalidator && invalidator->_invalidating)
            invalidator->commitNow();
    }
}

void Invalidator::stopTrackingAll()
{
    trackedList.clear();
}

void Invalidator::invalidate()
{
    if (immediateMode && tracked())
        return commitNow();

    _invalidating = true;
    if (const auto ticker = _ticker.lock(); ticker && !std::exchange(_listening, true))
        ticker->addEventListener(_trigger, {this, &Invalidator::onTrigger});
}

void Invalidator::commitPending()
{
    if (_invalidating)
        commitNow();
}

void Invalidator::track()
{
    std::erase_if(trackedList, [](const auto& entry) { return entry.expired(); });
    if (!tracked())
        trackedList.push_back(runtime::weak(this));
}

void Invalidator::stopTracking()
{
    std::erase_if(trackedList, [this](const auto& entry) { return entry.lock().get() == this; });
}

void Invalidator::destroy()
{
    rest();
    stopTracking();
}

bool Invalidator::tracked() const
{
    return std::ranges::any_of(trackedList, [this](const auto& entry) { return entry.lock().get() == this; });
}

void Invalidator::onTrigger()
{
    if (std::exchange(_invalidating, false))
        _commit();
    else
        rest();
}

void Invalidator::commitNow()
{
    rest();
    _commit();
}

void Invalidator::rest()
{
    _invalidating = false;
    if (const auto ticker = _ticker.lock(); ticker && std::exchange(_listening, false))
        ticker->removeEventListener(_trigger, {this, &Invalidator::onTrigger});
}

} // namespace player
