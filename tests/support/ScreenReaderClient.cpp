#include "support/ScreenReaderClient.h"

#include "support/Paths.h"

#include <stdexcept>

namespace support {

namespace {

constexpr std::string_view END_OF_ANSWER = "<end>";

} // namespace

ScreenReaderClient::ScreenReaderClient(const VirtualScreen& screen)
    // Only the system's own Python has the AT-SPI bindings. The settings stay out of the user's own.
    : _client({"dbus-run-session", "--", "/usr/bin/python3", sourceFolder() + "/tests/support/screen_reader.py"},
          screen.environment({{"GSETTINGS_BACKEND", "memory"}, {"XDG_RUNTIME_DIR", _runtimeFolder.path()},
              {"XDG_CACHE_HOME", _runtimeFolder.path()}}))
    , _environment(screen.environment({{"DBUS_SESSION_BUS_ADDRESS", ask("address").at(0)}}))
{
}

std::vector<std::string> ScreenReaderClient::nodes()
{
    return ask("nodes");
}

void ScreenReaderClient::activate(std::string_view name)
{
    if (ask("activate " + std::string(name)).empty())
        throw std::runtime_error("the screen reader cannot activate " + std::string(name));
}

std::vector<std::string> ScreenReaderClient::heard()
{
    return ask("heard");
}

std::vector<std::string> ScreenReaderClient::ask(std::string_view request)
{
    _client.writeLine(request);
    std::vector<std::string> answer;
    // The services that the bus starts write to the same stream, so the client marks its own lines.
    for (const auto& line : _client.readThrough(END_OF_ANSWER)) {
        if (line.starts_with("> "))
            answer.push_back(line.substr(2));
    }
    return answer;
}

} // namespace support
