#pragma once

#include "runtime/base/EventDispatcher.h"

#include <optional>

namespace runtime {

class DesktopLoop;
class Stage;
class Surface;

/// What the user or the desktop did to the window.
class WindowEvent final : public Event {
public:
    /// Cancelable. Unless it is prevented, the loop is asked to exit with 0.
    static constexpr std::string_view CLOSE_REQUEST = "windowCloseRequest";
    static constexpr std::string_view FOCUS_GAINED = "windowFocusGained";
    static constexpr std::string_view FOCUS_LOST = "windowFocusLost";
    static constexpr std::string_view MINIMISED = "windowMinimised";
    static constexpr std::string_view RESTORED = "windowRestored";

    using Event::Event;
};

enum class WindowRole {
    /// The stage's full screen is the monitor's.
    Ordinary,
    /// The window stands for a device's screen. The stage's display state only raises its events, and the
    /// full-screen size is its own; F11 fills the monitor, and Escape leaves it and the stage's full screen;
    /// otherwise Escape and the mouse's back button are the back key; and a click lasts at least as long as the
    /// tap of a finger.
    DeviceScreen,
};

struct WindowOptions {
    std::string title;
    WindowRole role = WindowRole::Ordinary;
    /// In place of what the desktop reports.
    std::optional<double> screenDpi;
};

/// The program's one window. It shows from its creation until it is dropped, at first with the stage's
/// size. For that time it is the stage's host, and the process's `Accessibility` and `Clipboard`.
class Window final : public EventDispatcher {
public:
    Window(DesktopLoop& loop, std::shared_ptr<Stage> stage, const WindowOptions& options);
    ~Window() override;

    /// Asks the desktop to restore it and bring it to the front.
    void raise();
    /// For the runtime's own dialogs.
    Surface& surface() const { return *_surface; }

protected:
    void onCreated() override;

private:
    std::unique_ptr<Surface> _surface;
};

} // namespace runtime
