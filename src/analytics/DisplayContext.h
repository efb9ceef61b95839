#pragma once

#include <memory>

namespace runtime {
class DisplayObject;
}

namespace analytics {

/// The caller's node on the stage. It usually owns the client, so it is held weakly.
using DisplayContext = std::weak_ptr<runtime::DisplayObject>;

} // namespace analytics
