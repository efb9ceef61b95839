/*
 * Builds events from a type text and two yes-or-no choices; an `ErrorEvent` takes the defaults, so
 * it neither bubbles nor can be cancelled.
 */
#include "runtime/base/Event.h"

namespace runtime {

Event::Event(std::string_view type, Bubbles bubbles, Cancelable cancelable)
    : _type(type)
    , _bubbles(bubbles == Bubbles::Yes)
    , _cancelable(cancelable == Cancelable::Yes)
{
}

Event::~Event() = default;

ErrorEvent::ErrorEvent(std::string_view type, std::string text)
    : Event(type)
    , _text(std::move(text))
{
}

} // namespace runtime
