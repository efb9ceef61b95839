#pragma once

#include "runtime/display/Accessibility.h"
#include "runtime/display/ContextMenu.h"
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

    /// Tab stops take the focus from Tab, in tree order.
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
    /// Only text entry is focused by a press: a control that gains the focus starts to follow the keys,
    /// which would spoil the press. On any other node, a press outside the holder clears the focus.
    virtual bool takesFocusFromPress() const { return false; }

    /// A screen reader sees a node that has either of these. It learns of changes through `Accessibility`.
    const std::optional<AccessibilityProperties>& accessibilityProperties() const { return _accessibilityProperties; }
    void setAccessibilityProperties(std::optional<AccessibilityProperties> properties)
    {
        _accessibilityProperties = std::move(properties);
    }
    const std::shared_ptr<AccessibilityImplementation>& accessibilityImplementation() const { return _accessibility; }
    void setAccessibilityImplementation(std::shared_ptr<AccessibilityImplementation> implementation)
    {
        _accessibility = std::move(implementation);
    }

    const std::shared_ptr<ContextMenu>& contextMenu() const { return _contextMenu; }
    void setContextMenu(std::shared_ptr<ContextMenu> menu) { _contextMenu = std::move(menu); }

protected:
    InteractiveObject() = default;

private:
    std::optional<AccessibilityProperties> _accessibilityProperties;
    std::shared_ptr<AccessibilityImplementation> _accessibility;
    std::shared_ptr<ContextMenu> _contextMenu;
    bool _takesPointer = true;
    bool _takesDoubleClicks = false;
    bool _tabStop = false;
    bool _buttonMode = false;
    bool _usesHandCursor = true;
};

} // namespace runtime
