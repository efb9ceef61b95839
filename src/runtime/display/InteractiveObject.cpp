/*
 * Works out the cursor that a node asks for, and whether the stage's focus rests on that very
 * node.
 */
#include "runtime/display/InteractiveObject.h"

#include "runtime/display/Stage.h"

namespace runtime {

std::optional<Cursor> InteractiveObject::cursor() const
{
    if (!_buttonMode)
        return std::nullopt;
    return _usesHandCursor ? Cursor::Hand : Cursor::Arrow;
}

bool InteractiveObject::hasFocus() const
{
    const auto root = stage();
    return root && root->focus().get() == this;
}

} // namespace runtime
