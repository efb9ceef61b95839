#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/InputEvents.h"

namespace runtime {

enum class Cursor { Arrow, Hand, Text, Hidden };

/// A node that can be the target of the pointer and hold the focus. Any other node counts as part of
/// its parent.
class InteractiveObject : public DisplayObject {
public:
    /// When false, the pointer goes to a sibling beneath, or else to the parent. Children are not affected.
    bool takesPointer() const { return _takesPointer; }
    void setTakesPointer(bool takes) { _takesPointer = takes; }
    bool takesDoubleClicks() const { return _takesDoubleClicks; }
    void setTakesDoubleClicks(bool takes) { _takesDoubleClicks = takes; }

    /// Tab stops take the focus from Tab, in tree order, and from a press on them or inside them.
    bool isTabStop() const { return _tabStop; }
    void setTabStop(bool tabStop) { _tabStop = tabStop; }

    /// A button shows the hand over its whole subtree, unless its hand cursor is off.
    bool buttonMode() const { return _buttonMode; }
    void setButtonMode(bool buttonMode) { _buttonMode = buttonMode; }
    bool usesHandCursor() const { return _usesHandCursor; }
    void setUsesHandCursor(bool uses) { _usesHandCursor = uses; }
    /// Nothing leaves the choice to the parent.
    virtual std::optional<Cursor> cursor() const;

    bool hasFocus() const;

protected:
    InteractiveObject() = default;

private:
    bool _takesPointer = true;
    bool _takesDoubleClicks = false;
    bool _tabStop = false;
    bool _buttonMode = false;
    bool _usesHandCursor = true;
};

} // namespace runtime
