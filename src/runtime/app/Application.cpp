#include "runtime/app/Application.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Loop.h"
#include "runtime/base/ScopeExit.h"
#include "runtime/display/Stage.h"

namespace runtime {

InvokeEvent::InvokeEvent(std::vector<std::string> arguments)
    : Event(INVOKE)
    , _arguments(std::move(arguments))
{
}

ApplicationDescriptor ApplicationDescriptor::current()
{
    const auto& deployment = Deployment::current();
    return {
        .id = deployment.text("app.id"),
        .fileName = deployment.text("app.fileName"),
        .name = deployment.text("app.name"),
        .versionNumber = deployment.text("app.versionNumber"),
    };
}

Application::Application(std::weak_ptr<Stage> stage)
    : _stage(std::move(stage))
{
}

void Application::onCreated()
{
    EventDispatcher::onCreated();
    const auto stage = _stage.lock();
    for (const auto type : {KeyEvent::DOWN, KeyEvent::UP}) {
        for (const auto capture : {Capture::Yes, Capture::No})
            stage->addEventListener(type, {this, &Application::onStageKey}, capture, std::numeric_limits<int>::max());
    }
}

void Application::onStageKey(KeyEvent& event)
{
    // A key that bubbles up was already heard on its way down.
    if (event.phase() == EventPhase::Bubbling)
        return;
    if (!dispatchEvent(KeyEvent(event.type(), event.stroke(), Cancelable::Yes))) {
        event.preventDefault();
        event.stopImmediatePropagation();
    }
}

void Application::setIdleMode(IdleMode mode)
{
    if (std::exchange(_idleMode, mode) != mode)
        dispatchEvent(ApplicationEvent(ApplicationEvent::IDLE_MODE_CHANGE));
}

void Application::exit(int code)
{
    Loop::current().requestExit(code);
}

bool Application::exiting() const
{
    return Loop::current().exitCode().has_value();
}

void Application::invoke(std::vector<std::string> arguments)
{
    if (exiting())
        return;
    const auto self = shared(this);
    dispatchEvent(InvokeEvent(std::move(arguments)));
    if (!std::exchange(_invoked, true))
        setActive(true);
}

void Application::setActive(bool active)
{
    if (!exiting() && std::exchange(_active, active) != active)
        dispatchEvent(ApplicationEvent(active ? ApplicationEvent::ACTIVATE : ApplicationEvent::DEACTIVATE));
}

void Application::terminate()
{
    if (exiting())
        return;
    const ScopeExit always([self = shared(this)] { self->exit(); });
    dispatchEvent(ApplicationEvent(ApplicationEvent::TERMINATING));
}

} // namespace runtime
