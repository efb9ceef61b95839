#include "runtime/desktop/native/LinuxNativePart.h"

#include "runtime/app/Application.h"
#include "runtime/desktop/Window.h"
#include "runtime/desktop/native/PickupProvider.h"
#include "runtime/desktop/toolkit/Prompt.h"
#include "runtime/desktop/toolkit/Surface.h"

#include <sys/utsname.h>
#include <syslog.h>

#include <map>

namespace runtime {

namespace {

/// High enough for the app to use every feature that it ties to an API level.
constexpr int API_LEVEL = 19;

using Facts = std::map<std::string_view, Value>;

Facts gatherFacts()
{
    utsname system{};
    uname(&system);
    return {
        {"GetModelName", "Desktop"},
        {"GetManufacturerName", std::string(system.sysname)},
        {"GetOsVersion", std::string(system.release)},
        {"GetOsNumber", API_LEVEL},
        {"GetChipset", std::string(system.machine)},
        {"isMainProfileSupported", true},
        {"getConnectionType", "wifi"},
        {"getStatusBarHeight", 0},
        {"hasHardwareButtons", false},
        // A launch string always comes as an argument, which makes it a web intent.
        {"getLaunchParameters", ""},
    };
}

} // namespace

LinuxNativePart::LinuxNativePart(std::shared_ptr<Window> window)
    : _window(std::move(window))
{
}

LinuxNativePart::~LinuxNativePart() = default;

bool LinuxNativePart::provides(std::string_view extensionId, std::string_view contextType) const
{
    return extensionId == ApplicationDescriptor::current().id + ".mediaplayerextension"
        && contextType == "MediaPlayerExtension";
}

Value LinuxNativePart::call(std::string_view operation, const List& arguments)
{
    static const Facts FACTS = gatherFacts();
    static const std::map<std::string_view, Value (LinuxNativePart::*)(const List&)> OPERATIONS{
        {"log", &LinuxNativePart::log},
        {"createUserPrompt", &LinuxNativePart::createUserPrompt},
        {"storeInPickupProvider", &LinuxNativePart::storeInPickupProvider},
    };

    if (const auto fact = FACTS.find(operation); fact != FACTS.end())
        return fact->second;
    const auto known = OPERATIONS.find(operation);
    return known == OPERATIONS.end() ? Value() : (this->*known->second)(arguments);
}

Value LinuxNativePart::log(const List& arguments)
{
    syslog(LOG_USER | LOG_DEBUG, "%s: %s", arguments.at(0).toText().c_str(), arguments.at(1).toText().c_str());
    return {};
}

Value LinuxNativePart::createUserPrompt(const List& arguments)
{
    const auto text = [&](std::size_t index) { return arguments.at(index).as<std::string>(); };
    const Prompt prompt{
        .title = text(0),
        .message = text(1),
        .canDecline = arguments.at(2).toNumber() > 1,
        .acceptText = text(3),
        .declineText = text(4),
    };
    _prompt = openPrompt(prompt, _window->surface(),
        {this, [this](bool accepted) { report(accepted ? "USER_PROMPT_OK" : "USER_PROMPT_NO"); }});
    return {};
}

Value LinuxNativePart::storeInPickupProvider(const List& arguments)
{
    storePickup(Value::record({
        {"provider", arguments.at(0)},
        {"progress", arguments.at(1)},
        {"length", arguments.at(2)},
        {"playlist", arguments.at(3)},
        {"vpid", arguments.at(4)},
        {"action", arguments.at(5)},
    }));
    return {};
}

} // namespace runtime
