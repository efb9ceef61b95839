#include "runtime/app/ExtensionContext.h"

#include "runtime/base/Loop.h"

namespace runtime {

NativeStatusEvent::NativeStatusEvent(std::string_view code, std::string_view level)
    : Event(STATUS)
    , _code(code)
    , _level(level)
{
}

NativePart::~NativePart() = default;

void NativePart::report(std::string_view code, std::string_view level)
{
    _contexts(NativeStatusEvent(code, level));
}

std::shared_ptr<ExtensionContext> ExtensionContext::create(std::string_view extensionId, std::string_view contextType)
{
    auto* nativePart = Replacement<NativePart>::current();
    if (!nativePart || !nativePart->provides(extensionId, contextType))
        return nullptr;
    return make<ExtensionContext>(*nativePart);
}

ExtensionContext::ExtensionContext(NativePart& nativePart)
    : _nativePart(nativePart)
{
}

void ExtensionContext::onCreated()
{
    EventDispatcher::onCreated();
    _nativePart._contexts.add({this, &ExtensionContext::announceLater});
}

Value ExtensionContext::call(std::string_view operation, const List& arguments)
{
    return _nativePart.call(operation, arguments);
}

void ExtensionContext::announceLater(const NativeStatusEvent& status)
{
    Loop::current().post(Callback<>{this, [this, status] { dispatchEvent(NativeStatusEvent(status)); }});
}

} // namespace runtime
