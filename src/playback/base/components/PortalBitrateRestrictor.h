#pragma once

#include "playback/model/SupplierData.h"
#include "runtime/media/adaptive/MediaResource.h"

namespace playback {

/// Turns the width of the picture into the highest rung that is worth playing. Ladders ascend, and bitrates are in
/// kbit/s.
struct PortalBitrateRestrictor {
    static constexpr int NO_INDEX = -1;
    static constexpr double DEFAULT_BITRATE_CEILING = 2000;

    /// The rung of the nearest width. A tie goes to the wider one, and among equal widths to the last.
    static int getPortalBitrateIndex(double width, const ConnectionList& supplierConnections);
    /// The same, lowered until it is within the ceiling. The lowest rung is always allowed, so there is always an
    /// answer.
    static int getPortalBitrateIndexForHds(
        double width, const std::vector<runtime::StreamItem>& streamItems, double bitrateCeiling = runtime::NaN);
    /// The best allowed rung within the preferred bitrate; without one, `startingQuality` percent up the allowed rungs.
    static int getInitialIndexForHds(double width, const std::vector<runtime::StreamItem>& streamItems,
        double preferredInitialBitrate = runtime::NaN, double bitrateCeiling = runtime::NaN,
        double startingQuality = 60);
};

} // namespace playback
