#pragma once

#include "core/EventHandler.h"
#include "player/kit/AccessibleSprite.h"
#include "player/kit/HighlightableSprite.h"

namespace player {

/// A control that is highlighted under the pointer, and likewise while it has the focus.
class ReactiveAccessibleSprite : public Highlightable<AccessibleSprite> {
public:
    void focusIn() override { onMouseOver(); }
    void focusOut() override { onMouseOut(); }
    void destroy() override;

protected:
    /// Ends with `addEventListeners`.
    void onCreated() override;

    virtual void addEventListeners();
    virtual void removeEventListeners();
    virtual void onMouseOver() { highlight(); }
    virtual void onMouseOut() { unhighlight(); }

    /// The control's subscriptions on itself, which end with `destroy`.
    core::EventHandler _listeners;
};

} // namespace player
