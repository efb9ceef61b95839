#include "runtime/desktop/Window.h"

#include "runtime/desktop/toolkit/Surface.h"

namespace runtime {

Window::Window(DesktopLoop& loop, std::shared_ptr<Stage> stage, const WindowOptions& options)
    : _surface(std::make_unique<Surface>(loop, std::move(stage), options))
{
}

Window::~Window()
{
    _surface->shut();
    // A listener may drop the window while the toolkit is still inside the surface.
    _surface.release()->deleteLater();
}

void Window::onCreated()
{
    EventDispatcher::onCreated();
    _surface->open(weak(this));
}

void Window::raise()
{
    _surface->setWindowStates(_surface->windowStates() & ~Qt::WindowMinimized);
    _surface->raise();
    _surface->requestActivate();
}

} // namespace runtime
