/*
 * Writes each line to the trace and to the device's log while DEBUG is on.
 */
#include "shell/utils/Logger.h"

#include "runtime/base/Log.h"
#include "shell/native/INativeExtensionMediator.h"

namespace shell {

namespace {

// Weak, so logging never keeps the mediator alive; before `init` or after its end, lines reach
// just the trace.
std::weak_ptr<INativeExtensionMediator> deviceLog;

} // namespace

void Logger::init(std::weak_ptr<INativeExtensionMediator> device)
{
    deviceLog = std::move(device);
}

void Logger::log(std::string_view source, std::string_view message)
{
    if (!DEBUG)
        return;
    const auto line = std::string(source) + " | " + std::string(message);
    runtime::trace(line);
    if (const auto device = deviceLog.lock())
        device->log(line);
}

} // namespace shell
