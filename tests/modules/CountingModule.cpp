#include "runtime/app/Module.h"
#include "runtime/base/Log.h"

#include <string>

/// Of the kind that the system's loader likes to share between libraries.
inline int& rootCount()
{
    static int count = 0;
    return count;
}

namespace {

/// Traces each step of the module's life.
struct Root final : runtime::Object {
    Root() { runtime::trace("root " + std::to_string(++rootCount())); }
    ~Root() override { runtime::trace("root gone"); }
};

[[gnu::constructor]] void onMapped()
{
    runtime::trace("mapped");
}

void onUnload()
{
    runtime::trace("unloaded");
}

} // namespace

ORDWYN_MODULE(Root, onUnload)
