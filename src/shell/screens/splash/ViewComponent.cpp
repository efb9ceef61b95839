/*
 * Keeps an assigned size for a view and redraws when it is set, and answers questions about the
 * stage's shape.
 */
#include "shell/screens/splash/ViewComponent.h"

#include "runtime/display/Stage.h"

namespace shell {

namespace {

constexpr double LARGE_SCREEN_INCHES = 5;

} // namespace

bool ViewComponent::isLargeScreen(const std::shared_ptr<runtime::Stage>& stage)
{
    // The longer side in pixels over the dots per inch gives inches: 1280 at 160 dpi is 8 and
    // large, at 320 dpi it is 4 and not.
    return stage
        && std::max(stage->stageWidth(), stage->stageHeight()) / runtime::Stage::screenDpi() >= LARGE_SCREEN_INCHES;
}

void ViewComponent::setWidth(double width)
{
    _width = width;
    draw();
}

void ViewComponent::setHeight(double height)
{
    _height = height;
    draw();
}

void ViewComponent::setSize(double width, double height)
{
    if (width == _width && height == _height)
        return;
    _width = width;
    _height = height;
    draw();
}

bool ViewComponent::isLandscape() const
{
    const auto screen = stage();
    return screen && screen->stageWidth() > screen->stageHeight();
}

} // namespace shell
