#pragma once

#include "runtime/base/EventDispatcher.h"

namespace player {

/// Loads and unloads code by its URL, and announces each outcome.
class ILoader : public virtual runtime::EventDispatcher {
public:
    virtual void loadPlugin(const std::string& url) = 0;
    virtual void unloadPlugin(const std::string& url) = 0;
    virtual void destroy() = 0;
};

} // namespace player
