/*
 * Listens to a container's pointer events and sends its own listeners thinned-out clicks and a
 * double-click event. Presses and clicks are handled apart, so a double click does not hold back
 * the first click.
 */
#include "player/kit/ClickHandler.h"

#include "runtime/display/InputEvents.h"

namespace player {

using runtime::PointerEvent;

ClickHandler::ClickHandler(std::weak_ptr<runtime::EventDispatcher> container)
    : _listeners(std::move(container))
{
}

void ClickHandler::onCreated()
{
    EventDispatcher::onCreated();
    subscribe();
}

void ClickHandler::destroy()
{
    _block.cancel();
    _windowTimers.clear();
    _listeners = {};
}

void ClickHandler::setFakeIt(bool fakeIt)
{
    if (std::exchange(_fakeIt, fakeIt) != fakeIt)
        subscribe();
}

void ClickHandler::subscribe()
{
    // Cleared first, so that a change of mode leaves one source of double clicks.
    _listeners.removeAllListeners();
    if (_fakeIt)
        _listeners.add(PointerEvent::DOWN, {this, &ClickHandler::onPress});
    else
        _listeners.add(PointerEvent::DOUBLE_CLICK, {this, &ClickHandler::onDoubleClick});
    _listeners.add(PointerEvent::CLICK, {this, &ClickHandler::onClick});
}

void ClickHandler::onClick(runtime::Event& click)
{
    if (_block.pending())
        return;
    // Started before the dispatch, and not extended by dropped clicks: of clicks at 0, 1.5 and 2.5
    // seconds, the first and last pass.
    _block.start(CLICK_BLOCK, {});
    dispatchEvent(click);
}

void ClickHandler::onPress()
{
    // With presses at 0, 100 and 200 ms, the second makes a double click and the third opens a
    // window, which the first press's timer closes at 300 ms.
    if (_awaitingSecondPress)
        return onDoubleClick();
    _awaitingSecondPress = true;
    _windowTimers.remove_if([](const auto& timer) { return !timer.pending(); });
    _windowTimers.emplace_back().start(DOUBLE_CLICK_TIMEOUT, {this, &ClickHandler::closeWindow});
}

void ClickHandler::onDoubleClick()
{
    closeWindow();
    dispatchEvent(runtime::Event(DOUBLE_CLICK_EVENT));
}

} // namespace player
