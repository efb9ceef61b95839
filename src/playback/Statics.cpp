/*
 * Shuts down the process-wide application tag, and then the panel sensor.
 */
#include "playback/Statics.h"

#include "analytics/senders/ApplicationTag.h"
#include "analytics/senders/PanelSensor.h"

namespace playback {

void resetStatics()
{
    analytics::ApplicationTag::shutDown();
    analytics::PanelSensor::shutDown();
}

} // namespace playback
