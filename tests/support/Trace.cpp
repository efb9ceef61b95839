/*
 * Collects a test's events as lines of text.
 */
#include "support/Trace.h"

#include <algorithm>

namespace support {

// The listeners hold a pointer to this trace, so it must not be moved afterwards.
void Trace::watch(runtime::EventDispatcher& source, std::initializer_list<std::string_view> types)
{
    for (const auto type : types)
        source.addEventListener(type, listener([this](const runtime::Event& event) { add(event.type()); }));
}

int Trace::count(std::string_view line) const
{
    return static_cast<int>(std::count(_lines.begin(), _lines.end(), line));
}

} // namespace support
