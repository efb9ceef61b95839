/*
 * Maps a picture's width to a rung: first by the nearest width, then, for HDS, down to what the
 * bitrate limits allow. The initial rung starts from that same cap, so a preferred bitrate can
 * only lower it.
 */
#include "playback/base/components/PortalBitrateRestrictor.h"

#include <algorithm>
#include <cmath>

namespace playback {

namespace {

int nearestIndex(double width, const std::vector<double>& widths)
{
    // Written as a negation so that a NaN first width also ends here.
    if (!(width > widths.front()))
        return 0;

    double previous = widths.front();
    for (int index = 1; index < std::ssize(widths); ++index) {
        // With widths 400 and 800, a picture of 590 gives index 0 and one of 600, the tie, gives
        // index 1.
        if (widths[index] >= width)
            return width - previous < widths[index] - width ? index - 1 : index;
        // An unknown width never matches above, and must not spoil the distance for the next rung.
        if (!std::isnan(widths[index]))
            previous = widths[index];
    }
    // Reached only when the last width is NaN and no later known width is large enough.
    return 0;
}

int indexForWidth(double width, const std::vector<double>& widths)
{
    const int last = static_cast<int>(widths.size()) - 1;
    if (width >= widths.back())
        return last;

    int index = nearestIndex(width, widths);
    // With widths 400, 400 and 800, a picture of 300 finds index 0 and climbs to 1.
    while (index < last && widths[index + 1] == widths[index])
        ++index;
    return index;
}

/// The rung below the first one that exceeds the bitrate.
int highestWithin(double bitrate, const std::vector<runtime::StreamItem>& items, int highest)
{
    int index = 0;
    // Rungs at 300, 800, 1500 and 2500 under a limit of 2000 stop at index 2. An unknown bitrate
    // does not stop the climb.
    while (index < highest && !(items[index + 1].bitrate > bitrate))
        ++index;
    return index;
}

} // namespace

int PortalBitrateRestrictor::getPortalBitrateIndex(double width, const ConnectionList& supplierConnections)
{
    if (std::isnan(width) || supplierConnections.empty())
        return NO_INDEX;

    std::vector<double> widths;
    // A null connection still takes a place, which keeps the indexes in step with the ladder.
    for (const auto& connection : supplierConnections)
        widths.push_back(connection ? connection->width : runtime::NaN);
    return indexForWidth(width, widths);
}

int PortalBitrateRestrictor::getPortalBitrateIndexForHds(
    double width, const std::vector<runtime::StreamItem>& streamItems, double bitrateCeiling)
{
    if (std::isnan(width) || streamItems.size() < 2)
        return 0;

    std::vector<double> widths;
    widths.reserve(streamItems.size());
    for (const auto& item : streamItems)
        widths.push_back(item.width);
    const double ceiling = std::isnan(bitrateCeiling) ? DEFAULT_BITRATE_CEILING : bitrateCeiling;
    return highestWithin(ceiling, streamItems, indexForWidth(width, widths));
}

int PortalBitrateRestrictor::getInitialIndexForHds(double width, const std::vector<runtime::StreamItem>& streamItems,
    double preferredInitialBitrate, double bitrateCeiling, double startingQuality)
{
    const int highest = getPortalBitrateIndexForHds(width, streamItems, bitrateCeiling);
    if (!std::isnan(preferredInitialBitrate))
        return highestWithin(preferredInitialBitrate, streamItems, highest);
    // Dividing first can fall just short of a whole number, and full quality must not.
    if (startingQuality == 100)
        return highest;
    // A highest rung of 4 at 60 percent gives 2.4, hence 2. A negative quality ends at the lowest
    // rung.
    return std::max(0, runtime::toInt32(highest / 100.0 * startingQuality));
}

} // namespace playback
