#pragma once

#include "runtime/base/Object.h"
#include "runtime/base/Value.h"

namespace bridge {

class IShellBridge;

/// The entry object of the player module, as the shell sees it. The shell calls both operations, in
/// this order, and then puts the object on the stage, which starts the player.
class IBridgedPlayer : public virtual runtime::Object {
public:
    ~IBridgedPlayer() override;

    virtual void setPlayerBridge(std::shared_ptr<IShellBridge> bridge) = 0;
    /// {url, parameters}: where the module came from, and the launch key/value store.
    virtual void setLoaderContextParams(const runtime::Value& params) = 0;
};

} // namespace bridge
