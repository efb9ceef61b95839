#pragma once

#include "runtime/base/Event.h"
#include "runtime/base/Replacement.h"
#include "runtime/base/Worker.h"

namespace runtime {

class Application;
class DesktopLoop;
class LinuxNativePart;
class NativePart;
class SingleInstance;
class Stage;
class Window;

/// The desktop as a device for the app: a window for its screen, and the native part. Closing the window and the
/// stop signals terminate the app, and minimising it sends the app to the background. It must outlive the app's root.
class DesktopApplication final : public Object {
public:
    DesktopApplication(DesktopLoop& loop, std::shared_ptr<Stage> stage);
    ~DesktopApplication() override;

    const std::shared_ptr<Application>& application() const { return _application; }

    /// Invokes the app now, and again for each later start. An empty launch string is a start from the launcher.
    void launch(const std::string& launchString, const SingleInstance& instance);

protected:
    void onCreated() override;

private:
    void invoke(const std::string& launchString);
    void onLaterLaunch(const std::string& launchString);

    const std::shared_ptr<Application> _application;
    const std::shared_ptr<Window> _window;
    const std::shared_ptr<LinuxNativePart> _nativePart;
    const Replacement<NativePart> _installed;
    Worker _stopSignals;
    Worker _laterLaunches;
};

} // namespace runtime
