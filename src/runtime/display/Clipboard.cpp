/*
 * Picks the clipboard at each call: the replacement if present, else one fallback shared by the
 * process.
 */
#include "runtime/display/Clipboard.h"

#include "runtime/base/Replacement.h"

namespace runtime {

Clipboard& Clipboard::current()
{
    static Clipboard local;
    auto* replacement = Replacement<Clipboard>::current();
    return replacement ? *replacement : local;
}

Clipboard::~Clipboard() = default;

} // namespace runtime
