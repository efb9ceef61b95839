/*
 * Connects a focusable control to the tab ring, the tooltip and the screen reader. Joining,
 * leaving and changed words go over the bus, while focus requests, tooltips and the wait for the
 * stage use the sprite's own events. The index and insert flag given at registration are kept in
 * fields until the sprite is on the stage, where `joinTabRing` reads them.
 */
#include "player/kit/AccessibleSprite.h"

#include "player/context/SimpleEventBus.h"
#include "player/host/ExternalEvent.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/AccessibleImplementations.h"

namespace player {

using runtime::AccessibilityProperties;
using runtime::shared;
using runtime::TreeEvent;

void AccessibleSprite::onCreated()
{
    ObservableSprite::onCreated();
    setTabStop(true);
    setChildrenAreTabStops(false);
    setIsButton(true);
    // The implementation takes the sprite as a weak pointer. The sprite's node owns the
    // implementation, so a strong one would form a cycle and neither would be freed.
    setAccessibilityImplementation(runtime::make<AccessibleButtonImplementation>(shared(this)));
}

void AccessibleSprite::destroy()
{
    // Listeners to the events sent below may drop the last outside reference, so this one keeps
    // the sprite alive to the end. The wait for the stage ends first, or a sprite destroyed before
    // it got there could still join the ring.
    const auto self = shared(this);
    stopWaitingForStage();
    deregisterAccessibleComponent();
    ObservableSprite::destroy();
}

void AccessibleSprite::setIsButton(bool isButton)
{
    setButtonMode(isButton);
    setUsesHandCursor(isButton);
}

void AccessibleSprite::registerAccessibleComponent(std::uint32_t tabIndex, bool insert)
{
    // A second call before the sprite reaches the stage replaces these values: with 100 and then
    // 5, it joins with 5.
    _tabIndex = tabIndex;
    _insert = insert;
    if (stage())
        joinTabRing();
    else
        addEventListener(TreeEvent::ADDED_TO_STAGE, {this, &AccessibleSprite::joinTabRing});
}

void AccessibleSprite::joinTabRing()
{
    const auto self = shared(this);
    // Makes the wait a single one. Without this, each later return to the stage would register the
    // control again.
    stopWaitingForStage();
    // Only a warning: the control is registered all the same.
    if (hasAccessibleAncestor()) {
        const auto& properties = accessibilityProperties();
        ExternalEvent::send("warning",
            "Attempting to add accessible component " + (properties ? properties->name : name())
                + " to a parent with accessibility enabled, this may result in unexpected behaviour when screen "
                  "readers are enabled");
    }
    SimpleEventBus::dispatchEvent(
        AccessibleComponentEvent(AccessibleComponentEvent::REGISTER, self, _tabIndex, _insert));
}

void AccessibleSprite::stopWaitingForStage()
{
    removeEventListener(TreeEvent::ADDED_TO_STAGE, {this, &AccessibleSprite::joinTabRing});
}

bool AccessibleSprite::hasAccessibleAncestor() const
{
    // Starts at the parent, because this sprite has an implementation and button mode of its own
    // and would match itself.
    for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (ancestor->accessibilityImplementation() || ancestor->buttonMode())
            return true;
    }
    return false;
}

void AccessibleSprite::deregisterAccessibleComponent()
{
    const auto self = shared(this);
    if (_toolTipMayShow)
        hideToolTip();
    SimpleEventBus::dispatchEvent(AccessibleComponentEvent(AccessibleComponentEvent::DEREGISTER, self));
}

void AccessibleSprite::setAccessibleProperties(std::string_view name, std::string_view description)
{
    const AccessibilityProperties wanted{std::string(name), std::string(description)};
    // Compared before the new words overwrite the old. Missing properties count as empty ones, so
    // giving empty words to a fresh control sends no update.
    const bool changed = wanted != accessibilityProperties().value_or(AccessibilityProperties());
    setAccessibilityProperties(wanted);
    if (changed)
        updateAccessibleComponent();
}

void AccessibleSprite::updateAccessibleComponent()
{
    SimpleEventBus::dispatchEvent(AccessibleComponentEvent(AccessibleComponentEvent::UPDATE, shared(this)));
}

void AccessibleSprite::setFocusOnComponent()
{
    dispatchEvent(RequestFocusEvent(RequestFocusEvent::REQUEST, shared(this)));
}

void AccessibleSprite::showToolTip()
{
    // Set before the event goes out, so that a listener that deregisters the control meanwhile
    // also gets the tooltip hidden.
    _toolTipMayShow = true;
    const auto& properties = accessibilityProperties();
    dispatchEvent(ToolTipEvent(ToolTipEvent::SHOW, properties ? properties->name : "", shared(this)));
}

void AccessibleSprite::hideToolTip()
{
    _toolTipMayShow = false;
    dispatchEvent(ToolTipEvent(ToolTipEvent::HIDE));
}

} // namespace player
