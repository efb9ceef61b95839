/*
 * Keeps one scale factor for the process, set by `initDPI` and applied by `adjustForDPI`; until
 * then sizes pass unchanged.
 */
#include "shell/utils/SimpleDPICalculator.h"

#include "runtime/app/SystemFacts.h"
#include "runtime/display/Stage.h"

#include <cmath>

namespace shell {

namespace {

double multiplier = 1;

double dpiOfScreen()
{
    const bool reportsDouble = runtime::SystemFacts::current().operatingSystem.starts_with("QNX");
    return runtime::Stage::screenDpi() / (reportsDouble ? 2 : 1);
}

} // namespace

void SimpleDPICalculator::initDPI(double screenDpi)
{
    const double dpi = std::isnan(screenDpi) ? dpiOfScreen() : screenDpi;
    // Scales up only: 264 dpi gives 2, while 100 dpi stays at 1.
    multiplier = dpi > MOBILE_DESIGN_DPI ? dpi / MOBILE_DESIGN_DPI : 1;
}

double SimpleDPICalculator::adjustForDPI(double value)
{
    return value * multiplier;
}

} // namespace shell
