#include "support/VirtualScreen.h"

#include "runtime/base/Number.h"
#include "support/Paths.h"

#include <stdexcept>

namespace support {

namespace {

using runtime::numberText;

std::string nameOf(MouseButton button)
{
    return std::to_string(static_cast<int>(button));
}

Command serverFor(runtime::PixelSize size, VirtualScreen::Reach reach)
{
    // Without "-r" a key would repeat whenever a busy machine is slow to release it.
    return {"Xvfb", "-displayfd", "1", reach == VirtualScreen::Reach::Network ? "-listen" : "-nolisten", "tcp",
        "-noreset", "-r", "-screen", "0", std::to_string(size.width) + "x" + std::to_string(size.height) + "x24"};
}

std::string displayOf(ChildProcess& server, VirtualScreen::Reach reach)
{
    const auto number = server.readLine();
    if (!number)
        throw std::runtime_error("Xvfb did not start: " + server.errors());
    return (reach == VirtualScreen::Reach::Network ? "127.0.0.1:" : ":") + *number;
}

/// Empty when xdotool finds nothing.
std::string firstLineOf(const Command& command, const EnvironmentChanges& environment)
{
    return ChildProcess(command, environment).readLine().value_or("");
}

/// Empty when no window is active.
std::string activeWindow(const EnvironmentChanges& environment)
{
    return firstLineOf({"xdotool", "getactivewindow"}, environment);
}

} // namespace

ScreenWindow::ScreenWindow(EnvironmentChanges environment, std::string id)
    : _environment(std::move(environment))
    , _id(std::move(id))
{
}

Screenshot ScreenWindow::screenshot() const
{
    return Screenshot(ChildProcess::run({"xwd", "-silent", "-nobdrs", "-screen", "-id", _id}, _environment));
}

Screenshot ScreenWindow::waitFor(const std::function<bool(const Screenshot&)>& condition) const
{
    std::optional<Screenshot> last;
    std::string failure = "see screenshots/unexpected.png in the build folder";
    const auto holds = [&] {
        // A window that changes its size in the middle of a dump spoils it.
        try {
            last = screenshot();
        } catch (const std::runtime_error& error) {
            failure = error.what();
            return false;
        }
        return condition(*last);
    };
    if (eventually(holds))
        return *last;
    if (last)
        last->save("unexpected");
    throw std::runtime_error("the window never showed what was expected: " + failure);
}

void ScreenWindow::moveTo(runtime::Point position) const
{
    xdotool({"mousemove", "--window", _id, "--", numberText(position.x), numberText(position.y)});
}

void ScreenWindow::press(MouseButton button) const
{
    xdotool({"mousedown", nameOf(button)});
}

void ScreenWindow::release(MouseButton button) const
{
    xdotool({"mouseup", nameOf(button)});
}

void ScreenWindow::click(runtime::Point position, MouseButton button) const
{
    moveTo(position);
    xdotool({"mousedown", nameOf(button), "mouseup", nameOf(button)});
}

void ScreenWindow::hitKey(std::string_view keys) const
{
    xdotool({"key", std::string(keys)});
}

void ScreenWindow::type(std::string_view text) const
{
    xdotool({"type", "--", std::string(text)});
}

void ScreenWindow::resize(runtime::PixelSize size) const
{
    xdotool({"windowsize", _id, std::to_string(size.width), std::to_string(size.height)});
}

void ScreenWindow::minimise() const
{
    xdotool({"windowminimize", _id});
}

void ScreenWindow::activate() const
{
    // xdotool's own "--sync" stops waiting at once while no window is active, as after a minimise.
    xdotool({"windowactivate", _id});
    if (!eventually([&] { return activeWindow(_environment) == _id; }))
        throw std::runtime_error("the window never became the active one");
}

void ScreenWindow::close() const
{
    activate();
    hitKey("alt+F4");
}

std::string ScreenWindow::xdotool(Command arguments) const
{
    arguments.insert(arguments.begin(), "xdotool");
    return ChildProcess::run(arguments, _environment);
}

VirtualScreen::VirtualScreen(runtime::PixelSize size, Reach reach)
    : _server(serverFor(size, reach))
    , _display(displayOf(_server, reach))
    // The first key that xdotool types moves the server's keyboard over to the one that it types on, and the window
    // manager then binds its keys afresh: a key of its own that came in the middle of that reached the window instead.
    // So one is typed as it starts, and the window manager has bound its keys again before it manages a window.
    , _windowManager({"openbox", "--sm-disable", "--config-file", sourceFolder() + "/tests/support/window-manager.xml",
                         "--startup", "xdotool key Shift_L mousemove 0 0 getmouselocation"},
          environment({{"XDG_CACHE_HOME", buildFolder()}}))
{
    _windowManager.readThrough("x:0 y:0");
}

EnvironmentChanges VirtualScreen::environment(EnvironmentChanges more) const
{
    more.insert({
        {"DISPLAY", _display},
        {"QT_QPA_PLATFORM", "xcb"},
        {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
        {"AT_SPI_BUS_ADDRESS", std::nullopt},
        {"QT_IM_MODULE", std::nullopt},
        {"QT_SCALE_FACTOR", std::nullopt},
        {"QT_SCREEN_SCALE_FACTORS", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},
    });
    return more;
}

ScreenWindow VirtualScreen::window(std::string_view title) const
{
    std::string id;
    const auto isActive = [&] {
        id = activeWindow(environment());
        return !id.empty() && firstLineOf({"xdotool", "getwindowname", id}, environment()) == title;
    };
    if (!eventually(isActive))
        throw std::runtime_error("no window named \"" + std::string(title) + "\" came up");
    return {environment(), id};
}

Screenshot VirtualScreen::screenshot() const
{
    return Screenshot(ChildProcess::run({"xwd", "-silent", "-root"}, environment()));
}

std::string VirtualScreen::clipboardText() const
{
    return ChildProcess::run({"xclip", "-out", "-selection", "clipboard"}, environment());
}

} // namespace support
