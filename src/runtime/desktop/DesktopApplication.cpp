/*
 * Ties one application, its window and its native part to a shared stage. The constructor builds
 * the objects, onCreated connects window events and stop signals to the application, and launch
 * delivers the first launch string. Later launch strings arrive through onLaterLaunch and end in
 * the same invoke.
 */
#include "runtime/desktop/DesktopApplication.h"

#include "runtime/app/Application.h"
#include "runtime/app/SingleInstance.h"
#include "runtime/app/StopSignals.h"
#include "runtime/desktop/Window.h"
#include "runtime/desktop/native/LinuxNativePart.h"

namespace runtime {

// The fields initialise in declaration order, which this relies on: the window's title comes from
// the application, and the native part takes both. In destruction _installed goes before the
// native part it refers to.
DesktopApplication::DesktopApplication(DesktopLoop& loop, std::shared_ptr<Stage> stage)
    : _application(make<Application>(stage))
    , _window(make<Window>(
          loop, stage, WindowOptions{.title = _application->descriptor().name, .role = WindowRole::DeviceScreen}))
    , _nativePart(make<LinuxNativePart>(_application, _window))
    , _installed(*_nativePart)
{
}

DesktopApplication::~DesktopApplication() = default;

void DesktopApplication::onCreated()
{
    Object::onCreated();
    _window->addEventListener(WindowEvent::CLOSE_REQUEST, {_application.get(), &Application::terminate});
    _window->addEventListener(WindowEvent::MINIMISED, {this, [this] { _application->setActive(false); }});
    _window->addEventListener(WindowEvent::RESTORED, {this, [this] { _application->setActive(true); }});
    _stopSignals = catchStopSignals({_application.get(), &Application::terminate});
}

void DesktopApplication::launch(const std::string& launchString, const SingleInstance& instance)
{
    // The first launch goes in before listening starts, so no later launch string can overtake it.
    invoke(launchString);
    _laterLaunches = instance.listen({this, &DesktopApplication::onLaterLaunch});
}

void DesktopApplication::invoke(const std::string& launchString)
{
    // An empty string becomes an empty argument list, not a list holding one empty argument.
    _application->invoke(launchString.empty() ? std::vector<std::string>() : std::vector{launchString});
}

void DesktopApplication::onLaterLaunch(const std::string& launchString)
{
    _window->raise();
    invoke(launchString);
}

} // namespace runtime
