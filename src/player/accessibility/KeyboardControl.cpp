/*
 * Holds the wrappers sorted by tab number together with a current position, and turns tab steps
 * and the page's requests into focus requests. A step either brings a strayed focus back to the
 * current place or walks to the next eligible control, and `focusAt` then records the place and
 * dispatches the request. A walk that runs off an end wraps around in full screen and otherwise
 * hands the focus to the page. Additions and removals shift the position, so that it keeps
 * pointing at the same control.
 */
#include "player/accessibility/KeyboardControl.h"

#include "player/accessibility/AccessibleComponentWrapper.h"
#include "player/context/SimpleEventBus.h"
#include "player/host/ExternalFocusControl.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/IAccessibleComponent.h"
#include "runtime/display/Container.h"

#include <algorithm>

namespace player {

namespace {

/// Ancestors are not consulted: the controls of a panel that has faded out can still be reached.
bool isEligible(const std::shared_ptr<IAccessibleComponent>& component)
{
    if (!component || !component->enabled())
        return false;
    const auto node = component->displayObject();
    return node->visible() && node->alpha() > 0;
}

} // namespace

KeyboardControl::KeyboardControl(std::weak_ptr<ExternalFocusControl> externalFocusControl)
    : _externalFocusControl(std::move(externalFocusControl))
{
}

void KeyboardControl::onCreated()
{
    SimpleEventBus::addEventListener(ExternalFocusControl::FOCUS_ON_FIRST, {this, &KeyboardControl::onFocusOnFirst});
    SimpleEventBus::addEventListener(ExternalFocusControl::FOCUS_ON_LAST, {this, &KeyboardControl::onFocusOnLast});
}

void KeyboardControl::destroy()
{
    // The ring is already empty while its wrappers are being destroyed.
    for (const auto& wrapper : std::exchange(_wrappers, {}))
        wrapper->destroy();
    SimpleEventBus::removeEventListener(ExternalFocusControl::FOCUS_ON_FIRST, {this, &KeyboardControl::onFocusOnFirst});
    SimpleEventBus::removeEventListener(ExternalFocusControl::FOCUS_ON_LAST, {this, &KeyboardControl::onFocusOnLast});
    _externalFocusControl.reset();
}

void KeyboardControl::addComponent(
    const std::shared_ptr<IAccessibleComponent>& component, std::uint32_t tabIndex, bool insert)
{
    if (!component)
        return;
    // A control is never in the ring twice. With the same number it stays as it is, and with
    // another its old wrapper goes before the new place is looked up.
    if (const int known = positionOf(component); known != NOT_FOUND) {
        if (_wrappers[known]->tabIndex() == tabIndex)
            return;
        removeAt(known);
    }

    auto wrapper = runtime::make<AccessibleComponentWrapper>(component, tabIndex);
    const auto place = std::ranges::lower_bound(_wrappers, tabIndex, {}, &AccessibleComponentWrapper::tabIndex);
    if (place == _wrappers.end()) {
        _wrappers.push_back(std::move(wrapper));
    } else if (insert || (*place)->tabIndex() != tabIndex) {
        // With numbers 10, 20, 30 and position 1, a control numbered 15 goes in at 1, and the
        // position becomes 2, which is still the control numbered 20.
        if (_followsControl && place - _wrappers.begin() <= _position)
            ++_position;
        _wrappers.insert(place, std::move(wrapper));
    } else {
        // Among several wrappers of the same number, `lower_bound` finds the first, so that is the
        // one replaced. No position shifts.
        std::exchange(*place, std::move(wrapper))->destroy();
    }
}

void KeyboardControl::removeComponent(const std::shared_ptr<IAccessibleComponent>& component)
{
    if (const int position = positionOf(component); position != NOT_FOUND)
        removeAt(position);
}

void KeyboardControl::setFocusOn(const std::shared_ptr<IAccessibleComponent>& component)
{
    if (const int position = positionOf(component); position != NOT_FOUND)
        focusAt(position);
}

int KeyboardControl::positionOf(const std::shared_ptr<IAccessibleComponent>& component) const
{
    // A wrapper whose control is gone yields null here, so without the test of `component` below,
    // a null argument would match it.
    const auto found = std::ranges::find(_wrappers, component, &AccessibleComponentWrapper::component);
    return component && found != _wrappers.end() ? static_cast<int>(found - _wrappers.begin()) : NOT_FOUND;
}

std::shared_ptr<IAccessibleComponent> KeyboardControl::componentAt(int position) const
{
    return position >= 0 && position < size() ? _wrappers[position]->component() : nullptr;
}

void KeyboardControl::removeAt(int position)
{
    // Losing the current control leaves -1, the place before the first, so the next forward walk
    // begins at 0. Removing place 1 while the position is 3 makes it 2.
    if (position == _position)
        _position = NOT_FOUND;
    else if (position < _position)
        --_position;
    _wrappers[position]->destroy();
    _wrappers.erase(_wrappers.begin() + position);
}

void KeyboardControl::focusAt(int position)
{
    // The position moves first, so a listener that calls back into the ring already meets the new
    // place.
    moveTo(position);
    dispatchEvent(RequestFocusEvent(RequestFocusEvent::REQUEST, componentAt(position)));
}

void KeyboardControl::step(Direction direction, const runtime::DisplayObject* currentFocus)
{
    if (_wrappers.empty())
        return;
    const auto current = componentAt(_position);
    // At the start the position is 0 and the focus is elsewhere, so the first tab lands on an
    // enabled control at 0 instead of skipping to 1.
    if (current && current->enabled() && current->displayObject().get() != currentFocus)
        focusAt(_position);
    else
        walk(direction);
}

void KeyboardControl::walk(Direction direction)
{
    int next = nextEligible(_position, direction);
    // The second search covers the whole ring, the current place included, so a lone eligible
    // control gets the focus again. If none is eligible, the position stays put.
    if (next == NOT_FOUND && isFullScreen)
        next = nextEligible(beforeStart(direction), direction);

    if (next != NOT_FOUND)
        focusAt(next);
    else if (!isFullScreen)
        handOff(direction);
}

int KeyboardControl::nextEligible(int from, Direction direction) const
{
    // `from` itself is not tried, and may lie just outside the ring, at -1 or `size()`.
    for (int position = from + direction; position >= 0 && position < size(); position += direction) {
        if (isEligible(componentAt(position)))
            return position;
    }
    return NOT_FOUND;
}

void KeyboardControl::handOff(Direction direction) const
{
    const auto page = _externalFocusControl.lock();
    if (!page)
        return;
    if (direction == Forwards)
        page->focusAfterFlash();
    else
        page->focusBeforeFlash();
}

void KeyboardControl::moveTo(int position)
{
    _position = position;
    _followsControl = true;
}

void KeyboardControl::onFocusOnFirst()
{
    // From -1 the walk tries place 0 first. If nothing is eligible outside full screen, the focus
    // goes straight on to the page.
    moveTo(beforeStart(Forwards));
    walk(Forwards);
}

void KeyboardControl::onFocusOnLast()
{
    moveTo(beforeStart(Backwards));
    walk(Backwards);
}

} // namespace player
