// The types that cross the bridge are defined here, in the shared library, so that the shell and every
// module agree on them.
#include "bridge/IBridgedPlayer.h"
#include "bridge/IShellBridge.h"
#include "bridge/NativeKeyEvent.h"
#include "bridge/SoftKeyboardWrapperEvent.h"

namespace bridge {

IBridgedPlayer::~IBridgedPlayer() = default;
IShellBridge::~IShellBridge() = default;

CallEvent::CallEvent(std::string_view type, std::string_view functionName, runtime::Value params)
    : Event(type)
    , functionName(functionName)
    , params(std::move(params))
{
}

CallEvent::~CallEvent() = default;

NativeKeyEvent::NativeKeyEvent(std::string_view type)
    : Event(type, runtime::Bubbles::Yes, runtime::Cancelable::Yes)
{
}

SoftKeyboardWrapperEvent::SoftKeyboardWrapperEvent(std::string_view type, runtime::Value softKeyboardDimensions)
    : Event(type)
    , softKeyboardDimensions(std::move(softKeyboardDimensions))
{
}

} // namespace bridge
