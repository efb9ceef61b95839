#include "runtime/app/PageBridge.h"

#include "runtime/base/Replacement.h"

namespace runtime {

PageBridgeError::PageBridgeError(int id, Kind kind)
    : std::runtime_error("the page bridge failed with error " + std::to_string(id))
    , _id(id)
    , _kind(kind)
{
}

PageBridge& PageBridge::current()
{
    static PageBridge noPage;
    auto* replacement = Replacement<PageBridge>::current();
    return replacement ? *replacement : noPage;
}

PageBridge::~PageBridge() = default;

Value PageBridge::call(std::string_view, const List&)
{
    throw PageBridgeError(PageBridgeError::UNAVAILABLE);
}

void PageBridge::expose(std::string_view, const Function&)
{
    throw PageBridgeError(PageBridgeError::UNAVAILABLE);
}

} // namespace runtime
