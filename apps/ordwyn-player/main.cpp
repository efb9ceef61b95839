#include "runtime/app/Deployment.h"
#include "runtime/app/SingleInstance.h"
#include "runtime/base/ScopeExit.h"
#include "runtime/desktop/DesktopApplication.h"
#include "runtime/desktop/DesktopLoop.h"
#include "runtime/display/Stage.h"
#include "runtime/media/Preload.h"
#include "shell/Brennock.h"
#include "shell/module/ApplicationLoader.h"

#include <iostream>

namespace {

using namespace runtime;

constexpr std::string_view PROGRAM = "ordwyn-player";
constexpr int USAGE_ERROR = 2;
constexpr std::string_view USAGE = R"(usage: ordwyn-player [LAUNCH_STRING]

Plays what the launch string names. Its key=value pairs follow the first "/?", URL-encoded and joined by "&":
  ordwyn-player 'ordwyn-player://play/?playlistUrl=http%3A%2F%2Fwww.ordwyn.example%2Fnews.xml&lang=cy'
When the app is running already, it is handed the launch string.

  --help, --version
)";

int play(const std::string& launchString)
{
    if (!Deployment::check())
        return EXIT_FAILURE;
    const auto instance = SingleInstance::claimOrHandOver(launchString);
    if (!instance)
        return EXIT_SUCCESS;

    DesktopLoop::prepareEnvironment();
    // The network's libraries load, and the kept player is read and checked, while the toolkit connects to the window
    // server.
    preloadNetwork();
    shell::ApplicationLoader::readAhead(launchString);
    DesktopLoop loop(PROGRAM);
    // Of all that the first picture waits for, the decoders' libraries take longest. They start once the toolkit has
    // connected, which uses the system's loader throughout; the window, the launch and the module's check hardly do.
    preloadDecoders();
    const auto stage = make<Stage>();
    const auto desktop = make<DesktopApplication>(loop, stage);
    stage->addChild(make<shell::Brennock>(desktop->application()));
    const ScopeExit releaseTheApp([&] { stage->removeChildren(); });

    // Launching before the loop runs lets the policy travel while the window opens.
    desktop->launch(launchString, *instance);
    return loop.run();
}

} // namespace

int main(int argc, char** argv)
try {
    const std::string argument = argc > 1 ? argv[1] : "";
    if (argument == "--help") {
        std::cout << USAGE;
    } else if (argument == "--version") {
        std::cout << PROGRAM << ' ' << ORDWYN_VERSION << '\n';
    } else if (argc > 2 || argument.starts_with('-')) {
        std::cerr << USAGE;
        return USAGE_ERROR;
    } else {
        return play(argument);
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << PROGRAM << ": " << error.what() << '\n';
    return EXIT_FAILURE;
}
