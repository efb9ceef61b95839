#include "player/host/ExternalFocusControl.h"

#include "player/context/SimpleEventBus.h"
#include "player/host/ExternalEvent.h"

namespace player {

void ExternalFocusControl::onCreated()
{
    ExternalEvent::addCallback("focusOnFirst", {this, &ExternalFocusControl::handleFocusOnFirst});
    ExternalEvent::addCallback("focusOnLast", {this, &ExternalFocusControl::handleFocusOnLast});
}

void ExternalFocusControl::destroy()
{
    ExternalEvent::addCallback("focusOnFirst", {});
    ExternalEvent::addCallback("focusOnLast", {});
}

void ExternalFocusControl::focusAfterFlash()
{
    ExternalEvent::send("focusAfterFlash");
}

void ExternalFocusControl::focusBeforeFlash()
{
    SimpleEventBus::dispatchEvent(runtime::Event(FOCUS_BEFORE_FLASH));
    ExternalEvent::send("focusBeforeFlash");
}

void ExternalFocusControl::focusOnFlash()
{
    ExternalEvent::send("focusOnFlash");
}

void ExternalFocusControl::handleFocusOnFirst()
{
    SimpleEventBus::dispatchEvent(runtime::Event(FOCUS_ON_FIRST));
}

void ExternalFocusControl::handleFocusOnLast()
{
    SimpleEventBus::dispatchEvent(runtime::Event(FOCUS_ON_LAST));
}

} // namespace player
