/*
 * Builds the pointer, key and focus events; the event type decides in the constructors whether
 * pointer events bubble and whether focus events can be cancelled. Pointer events store the stage
 * position alone and derive the local one on request.
 */
#include "runtime/display/InputEvents.h"

#include "runtime/display/DisplayObject.h"

namespace runtime {

PointerEvent::PointerEvent(std::string_view type, Point stagePosition, bool buttonDown,
    std::shared_ptr<InteractiveObject> related, PointerDevice device)
    : Event(type, type == ROLL_OVER || type == ROLL_OUT ? Bubbles::No : Bubbles::Yes)
    , _stagePosition(stagePosition)
    , _buttonDown(buttonDown)
    , _device(device)
    , _related(std::move(related))
{
}

Point PointerEvent::localPosition() const
{
    // A target that is no display object, or none at all, has no coordinates of its own, so the
    // stage position is returned unchanged.
    const auto* node = dynamic_cast<const DisplayObject*>(target());
    return node ? node->stageToLocal(_stagePosition) : _stagePosition;
}

KeyEvent::KeyEvent(std::string_view type, KeyStroke stroke, Cancelable cancelable)
    : Event(type, Bubbles::Yes, cancelable)
    , _stroke(stroke)
{
}

FocusEvent::FocusEvent(std::string_view type, std::shared_ptr<InteractiveObject> related)
    : Event(type, Bubbles::Yes, type == KEY_FOCUS_CHANGE ? Cancelable::Yes : Cancelable::No)
    , _related(std::move(related))
{
}

} // namespace runtime
