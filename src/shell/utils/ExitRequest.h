#pragma once

#include "runtime/base/Event.h"

namespace runtime {
class Stage;
}

namespace shell {

/// Raises "NativeKeyEvent.BACK_OR_EXIT" on the stage; a cancelable request also bubbles. Unless a listener keeps the
/// app open, the whole shell has been torn down when this returns, the caller included.
void raiseExitRequest(const std::weak_ptr<runtime::Stage>& stage, runtime::Cancelable cancelable);

} // namespace shell
