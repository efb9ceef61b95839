/*
 * Turns an exit request into an event on the stage, and does nothing once the stage has gone.
 */
#include "shell/utils/ExitRequest.h"

#include "bridge/NativeKeyEvent.h"
#include "runtime/display/Stage.h"

namespace shell {

void raiseExitRequest(const std::weak_ptr<runtime::Stage>& stage, runtime::Cancelable cancelable)
{
    // Holds the stage through the dispatch, whose listeners may release its other owners.
    const auto target = stage.lock();
    if (!target)
        return;
    if (cancelable == runtime::Cancelable::Yes)
        target->dispatchEvent(bridge::NativeKeyEvent());
    else
        target->dispatchEvent(runtime::Event(bridge::NativeKeyEvent::BACK_OR_EXIT));
}

} // namespace shell
