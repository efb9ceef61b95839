/*
 * Hands a line to console.log in the hosting page, and to the runtime's trace if that call throws.
 */
#include "playback/errors/Console.h"

#include "runtime/app/PageBridge.h"
#include "runtime/base/Log.h"

namespace playback {

void logToConsole(std::string_view line)
{
    auto& page = runtime::PageBridge::current();
    if (!page.available())
        return;
    try {
        page.call("console.log", {line});
    } catch (const runtime::PageBridgeError&) {
        runtime::trace(line);
    }
}

} // namespace playback
