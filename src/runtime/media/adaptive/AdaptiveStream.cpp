#include "runtime/media/adaptive/AdaptiveStream.h"

#include "runtime/base/Replacement.h"

namespace runtime {

QualityEvent::QualityEvent(double playDuration, double downloadDuration)
    : Event(QUALITY_UPDATE)
    , _playDuration(playDuration)
    , _downloadDuration(downloadDuration)
{
}

void AdaptiveStream::addHandler(std::string_view name, const Handler& handler)
{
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
    if (auto* replacement = Replacement<AdaptiveService>::current())
        return *replacement;
    throw std::logic_error("No adaptive service is installed");
}

AdaptiveService::~AdaptiveService() = default;

} // namespace runtime
