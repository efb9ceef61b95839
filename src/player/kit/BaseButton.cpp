/*
 * Brings key and pointer presses together as one click and reports it. `_lastAction` carries the
 * kind of press from the input to `reportAction`, which empties it.
 */
#include "player/kit/BaseButton.h"

#include "player/beacons/StatsLogger.h"

namespace player {

using runtime::PointerEvent;

void BaseButton::onCreated()
{
    ReactiveAccessibleSprite::onCreated();
    setChildrenTakePointer(false);
}

void BaseButton::addEventListeners()
{
    ReactiveAccessibleSprite::addEventListeners();
    _listeners.add(PointerEvent::CLICK, {this, &BaseButton::onMouseClick});
}

void BaseButton::focusActivated()
{
    // Must precede the dispatch: `onMouseClick` runs inside it and writes "click" only if nothing
    // is set.
    _lastAction = "key_press";
    dispatchEvent(PointerEvent(PointerEvent::CLICK));
}

void BaseButton::onMouseClick()
{
    if (_lastAction.empty())
        _lastAction = "click";
}

void BaseButton::reportAction()
{
    reportAction(name(), nullptr);
}

void BaseButton::reportAction(std::string_view controlID, const runtime::Value& additionalData)
{
    // Emptied even when nothing is sent, so an unreported key press cannot label the next click.
    const auto action = std::exchange(_lastAction, {});
    if (enabled() && trackActions)
        StatsLogger::trackAction(controlID, action, additionalData);
}

} // namespace player
