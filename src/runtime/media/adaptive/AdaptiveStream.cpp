/*
 * Keeps handlers for named data messages and picks the service that opens streams.
 * `deliverMessage` is for subclasses and reaches the handlers added under exactly that name; a
 * name without handlers is ignored. New streams come from a `Replacement` if one is set, else from
 * a service that makes an `HdsStream`.
 */
#include "runtime/media/adaptive/AdaptiveStream.h"

#include "runtime/base/Replacement.h"
#include "runtime/media/adaptive/HdsStream.h"

namespace runtime {

namespace {

class HdsService final : public AdaptiveService {
    std::shared_ptr<AdaptiveStream> open(std::shared_ptr<MediaResource> resource) override
    {
        return make<HdsStream>(std::move(resource));
    }
};

} // namespace

QualityEvent::QualityEvent(double playDuration, double downloadDuration)
    : Event(QUALITY_UPDATE)
    , _playDuration(playDuration)
    , _downloadDuration(downloadDuration)
{
}

void AdaptiveStream::addHandler(std::string_view name, const Handler& handler)
{
    // The first handler for a name creates its list, which stays in the map after its last handler
    // is removed.
    _handlers[std::string(name)].add(handler);
}

void AdaptiveStream::removeHandler(std::string_view name, const Handler& handler)
{
    if (const auto found = _handlers.find(name); found != _handlers.end())
        found->second.remove(handler);
}

void AdaptiveStream::deliverMessage(std::string_view name, const Value& argument)
{
    if (const auto found = _handlers.find(name); found != _handlers.end())
        found->second(argument);
}

AdaptiveService& AdaptiveService::current()
{
    static HdsService network;
    auto* replacement = Replacement<AdaptiveService>::current();
    return replacement ? *replacement : network;
}

AdaptiveService::~AdaptiveService() = default;

} // namespace runtime
