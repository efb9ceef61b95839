/*
 * Reads the orientation from the stage and the screen reader state from the runtime at each call,
 * storing neither.
 */
#include "analytics/ThrummDeviceDataProvider.h"

#include "analytics/Errors.h"
#include "runtime/display/Accessibility.h"
#include "runtime/display/Stage.h"

namespace analytics {

std::string DefaultDeviceDataProvider::getOrientationString(const DisplayContext& context) const
{
    // The lock keeps the node alive while its stage is read.
    const auto node = context.lock();
    const auto stage = node ? node->stage() : nullptr;
    if (!stage)
        throw IllegalOperationError("The display context is not on a stage.");
    // A square stage counts as portrait: 800 by 800 fails the strict comparison.
    return stage->stageWidth() > stage->stageHeight() ? "landscape" : "portrait";
}

std::string DefaultDeviceDataProvider::getScreenReaderEnabled(const DisplayContext&) const
{
    const auto& accessibility = runtime::Accessibility::current();
    return accessibility.supported() && accessibility.active() ? "1" : "0";
}

} // namespace analytics
