#pragma once

#include "support/ChildProcess.h"
#include "support/Screenshot.h"

namespace support {

enum class MouseButton { Main = 1, Secondary = 3, Back = 8 };

/// A window on a `VirtualScreen`, handled as a user would. Positions count from the top left of its
/// inside and may lie beyond it. Each call returns before the program has seen the input.
class ScreenWindow {
public:
    ScreenWindow(EnvironmentChanges environment, std::string id);

    /// With any menu or dialog that lies over it.
    Screenshot screenshot() const;
    /// The first screenshot for which the condition holds. Throws, and saves the last one, when none does.
    Screenshot waitFor(const std::function<bool(const Screenshot&)>& condition) const;

    void moveTo(runtime::Point position) const;
    void press(MouseButton button = MouseButton::Main) const;
    void release(MouseButton button = MouseButton::Main) const;
    void click(runtime::Point position, MouseButton button = MouseButton::Main) const;
    /// In xdotool's names, such as "space" or "shift+Tab". Keys go to whatever has the desktop's focus.
    void hitKey(std::string_view keys) const;
    void type(std::string_view text) const;

    void resize(runtime::PixelSize size) const;
    void minimise() const;
    /// Also restores it.
    void activate() const;
    /// As its close button does.
    void close() const;

    /// For anything else. Gives the output.
    std::string xdotool(Command arguments) const;

private:
    EnvironmentChanges _environment;
    std::string _id;
};

/// A desktop of the test's own: an X server without a monitor, and a window manager.
class VirtualScreen {
public:
    static constexpr runtime::PixelSize DEFAULT_SIZE{1600, 900};
    /// How programs reach its server: by a socket of this machine, or over the loopback network, as they reach the
    /// display of a remote shell.
    enum class Reach { Local, Network };

    explicit VirtualScreen(runtime::PixelSize size = DEFAULT_SIZE, Reach reach = Reach::Local);

    /// Sends a program here, and keeps it from the session bus of whoever runs the tests. `more` wins.
    EnvironmentChanges environment(EnvironmentChanges more = {}) const;

    /// Waits until a window of that title shows and has the focus. The pointer starts outside it.
    ScreenWindow window(std::string_view title) const;
    /// With menus, dialogs and window frames.
    Screenshot screenshot() const;
    std::string clipboardText() const;

private:
    ChildProcess _server;
    std::string _display;
    ChildProcess _windowManager;
};

} // namespace support
