/*
 * Resets process-wide state by calling the holders' own reset functions in turn, then writes the
 * defaults back into two settings that are plain static variables. Nothing registers itself here,
 * so a new piece of process-wide state needs a line of its own.
 */
#include "player/Statics.h"

#include "core/TimeUtils.h"
#include "playback/Statics.h"
#include "player/beacons/PexaLogger.h"
#include "player/beacons/StatsLogger.h"
#include "player/context/SimpleEventBus.h"
#include "player/facade/ErrorRecovery.h"
#include "player/host/ExternalInterfaceManager.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/Invalidator.h"
#include "player/texts/Copy.h"
#include "player/texts/Locale.h"

namespace player {

void resetStatics()
{
    SimpleEventBus::destroy();
    StatsLogger::reset();
    PexaLogger::reset();
    Invalidator::stopTrackingAll();
    DPIcalculator::forceFullScreen(false);
    DPIcalculator::reset();
    Copy::reset();
    Locale::reset();
    playback::resetStatics();
    core::TimeUtils::setToday({});
    ErrorRecovery::ERROR_RECOVERY_ATTEMPT_TIMEOUT = ErrorRecovery::DEFAULT_TIMEOUT;
    ExternalInterfaceManager::EXTERNAL_API_HANDLE_EVENT = ExternalInterfaceManager::DEFAULT_EVENT_FUNCTION;
}

} // namespace player
