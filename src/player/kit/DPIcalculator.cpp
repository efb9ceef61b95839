#include "player/kit/DPIcalculator.h"

#include "player/context/SimpleEventBus.h"
#include "player/kit/ObservableSprite.h"
#include "runtime/app/SystemFacts.h"
#include "runtime/base/Log.h"
#include "runtime/display/Stage.h"

#include <cmath>

namespace player {

namespace {

struct State {
    double multiplier = 1;
    double inPageMultiplier = 1;
    double fullScreenMultiplier = 1;
    double adjust = 1;
    bool isFullScreen = false;
    bool isFullScreenForced = false;
} state;

double platformDPI()
{
    const bool isQnx = runtime::SystemFacts::current().operatingSystem.starts_with("QNX");
    return runtime::Stage::screenDpi() / (isQnx ? 2 : 1);
}

void change(double& factor, double value)
{
    if (std::exchange(factor, value) != value)
        SimpleEventBus::dispatchEvent(runtime::Event(DPIcalculator::DPI_CHANGE));
}

} // namespace

void DPIcalculator::initDPI(double screenDPI)
{
    const double deviceDPI = std::isnan(screenDPI) ? platformDPI() : screenDPI;
    const double ratio = deviceDPI > MOBILE_DESIGN_DPI ? deviceDPI / MOBILE_DESIGN_DPI : 1;
    state.fullScreenMultiplier = ratio;
    state.inPageMultiplier = 1 + (ratio - 1) / 2;
    setDPImultiplier(state.inPageMultiplier);
}

double DPIcalculator::DPI_MULTIPLIER()
{
    return state.multiplier * state.adjust;
}

double DPIcalculator::adjustForDPI(double value)
{
    return value * DPI_MULTIPLIER();
}

void DPIcalculator::scale(runtime::DisplayObject& node)
{
    if (dynamic_cast<ObservableSprite*>(&node)) {
        runtime::trace("Can't use DPIcalculator.scaleForDPI for ObservableSprites");
        runtime::trace(
            "Use DPIcalculator.adjustForDPI to get values then set width/height's on ObservableSprite instances");
        return;
    }
    node.setScaleX(DPI_MULTIPLIER());
    node.setScaleY(DPI_MULTIPLIER());
    node.setWidth(runtime::roundHalfUp(node.width()));
    node.setHeight(runtime::roundHalfUp(node.height()));
}

void DPIcalculator::setDPImultiplier(double value, bool setFullscreenDPI)
{
    if (value == state.multiplier)
        return;
    state.inPageMultiplier = value;
    if (setFullscreenDPI)
        state.fullScreenMultiplier = value;
    change(state.multiplier, value);
}

void DPIcalculator::setDPIAdjust(double factor)
{
    change(state.adjust, factor);
}

void DPIcalculator::setFullscreen(bool fullscreen)
{
    fullscreen = fullscreen || state.isFullScreenForced;
    if (std::exchange(state.isFullScreen, fullscreen) != fullscreen)
        change(state.multiplier, fullscreen ? state.fullScreenMultiplier : state.inPageMultiplier);
}

void DPIcalculator::forceFullScreen(bool isForced)
{
    state.isFullScreenForced = isForced;
    setFullscreen(isForced);
}

void DPIcalculator::reset()
{
    state = {.isFullScreenForced = state.isFullScreenForced};
}

} // namespace player
