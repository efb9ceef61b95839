#pragma once

#include "support/Origin.h"
#include "support/TemporaryStorage.h"
#include "support/VirtualScreen.h"

namespace support {

/// A user's desktop with the built `ordwyn-player` on it: a screen, a home that lasts from one start to the next,
/// and an origin.
class Desktop {
public:
    static constexpr std::string_view APP_TITLE = "Ordwyn Media Player";
    static constexpr int FRAME_RATE = 25;

    /// Prefixes that start the app and the origin, such as in network namespaces.
    struct Placement {
        Command app;
        Command origin;
    };

    /// `environment` goes to every start of the app.
    explicit Desktop(EnvironmentChanges environment = {}, Placement placement = {});

    Origin& origin() { return _origin; }
    const VirtualScreen& screen() const { return _screen; }
    ScreenWindow window() const { return _screen.window(APP_TITLE); }
    /// The path of a file in the app's storage folder.
    std::string storagePath(std::string_view name) const;
    /// Where later starts reach the running app.
    std::string socketPath() const;

    /// Starts the app, which runs until the result is dropped. `more` is for this start alone.
    std::unique_ptr<ChildProcess> start(const std::string& launchString, EnvironmentChanges more = {}) const;
    /// With further pairs, each behind its "&".
    std::unique_ptr<ChildProcess> play(std::string_view sample, std::string_view pairs = {}) const;

    /// Waits until the window shows one of the origin's clips and it moves. Gives its second.
    double waitForMovingPicture() const;
    /// The targets of the origin's requests that contain the text.
    std::vector<std::string> requests(std::string_view part) const;
    /// Whether the player has logged that error, as it does for each one that it reports; "" for any error.
    bool hasReportedError(std::string_view code = "") const;

private:
    Origin _origin;
    VirtualScreen _screen;
    TemporaryStorage _home;
    EnvironmentChanges _environment;
    Command _appWrapper;
};

} // namespace support
