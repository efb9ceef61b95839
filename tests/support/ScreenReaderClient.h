#pragma once

#include "support/TemporaryStorage.h"
#include "support/VirtualScreen.h"

namespace support {

/// A screen reader as the desktop knows it: an AT-SPI client, on a session bus of its own.
class ScreenReaderClient {
public:
    explicit ScreenReaderClient(const VirtualScreen& screen);

    /// Sends a program to the screen and to this bus.
    const EnvironmentChanges& environment() const { return _environment; }

    /// Everything inside the windows, each as "role|name|description|states|actions", and "|value" for a node
    /// that has one, as "current/minimum/maximum". Of the states only "enabled", "focusable" and "focused"
    /// are listed, between commas.
    std::vector<std::string> nodes();
    /// The default action of the first node of that name. Throws when there is none.
    void activate(std::string_view name);
    /// All the notices so far, such as "focused|Play", "name|Pause", "description|10 seconds" and
    /// "value|Seek bar |12/0/600".
    std::vector<std::string> heard();

private:
    std::vector<std::string> ask(std::string_view request);

    /// The accessibility bus puts its socket below the runtime folder, which another user's run must not own.
    TemporaryStorage _runtimeFolder;
    ChildProcess _client;
    EnvironmentChanges _environment;
};

} // namespace support
