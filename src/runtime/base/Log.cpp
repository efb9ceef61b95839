#include "runtime/base/Log.h"

#include "runtime/base/Replacement.h"

#include <cstdio>
#include <cstdlib>

namespace runtime {

void trace(std::string_view line)
{
    static const bool enabled = std::getenv("ORDWYN_TRACE") != nullptr;
    if (const auto* sink = Replacement<TraceSink>::current())
        (*sink)(line);
    else if (enabled)
        logError(line);
}

void logError(std::string_view line)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace runtime
