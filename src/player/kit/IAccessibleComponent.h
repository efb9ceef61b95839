#pragma once

#include "runtime/base/Object.h"

namespace runtime {
class Container;
}

namespace player {

/// What the tab ring, the tooltip and the screen reader see of a control.
class IAccessibleComponent : public virtual runtime::Object {
public:
    /// The node that takes the focus.
    virtual std::shared_ptr<runtime::Container> displayObject() = 0;

    /// The tab ring skips a component that is not enabled, and the screen reader calls it unavailable.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isButton() const = 0;
    virtual void setIsButton(bool isButton) = 0;
    virtual bool enableToolTip() const = 0;
    virtual void setEnableToolTip(bool enable) = 0;

    virtual void destroy() = 0;
    /// The viewer pressed it from the keyboard.
    virtual void focusActivated() = 0;
    virtual void focusIn() = 0;
    virtual void focusOut() = 0;
};

} // namespace player
