/*
 * Checks how a display width, a bitrate ceiling and a wanted quality turn into an index on a
 * ladder. Both tests are plain tables, one for connections and one for adaptive items.
 */
#include "playback/base/components/PortalBitrateRestrictor.h"

#include <gtest/gtest.h>

using namespace playback;
using runtime::NaN;

namespace {

// Each item is a bitrate and a width, rising together.
const std::vector<runtime::StreamItem> ITEMS{{200, 320}, {400, 480}, {800, 640}, {1500, 960}, {3000, 1024}};

int indexFor(double width, const std::vector<double>& widths)
{
    ConnectionList connections;
    for (const double each : widths)
        connections.emplace_back(std::make_shared<SupplierConnection>())->width = each;
    return PortalBitrateRestrictor::getPortalBitrateIndex(width, connections);
}

TEST(PortalBitrateRestrictor, PicksTheConnectionOfTheNearestWidth)
{
    // 800 is 160 away from both 640 and 960, and the wider one wins. NaN gives -1, meaning no
    // choice.
    const std::pair<double, int> cases[] = {
        {300, 0}, {321, 0}, {700, 2}, {800, 3}, {1000, 4}, {1024, 4}, {2000, 4}, {NaN, -1}};
    for (const auto& [width, index] : cases)
        EXPECT_EQ(indexFor(width, {320, 480, 640, 960, 1024}), index) << width;

    // Among equal widths the last is taken. Connections without known widths give 0, and an empty
    // list gives -1.
    EXPECT_EQ(indexFor(600, {320, 640, 640, 960}), 2);
    EXPECT_EQ(indexFor(100, {320, 320, 640}), 1);
    EXPECT_EQ(indexFor(600, {NaN, NaN}), 0);
    EXPECT_EQ(indexFor(600, {}), -1);
}

TEST(PortalBitrateRestrictor, CapsAndStartsAnAdaptiveLadder)
{
    // The preferred bitrate goes before the quality, which is a percentage of the cap: 60 of 3 is
    // 1.8, cut to 1. A first index never exceeds the cap, so a preferred 5000 under a ceiling of
    // 1000 starts on 2.
    const struct {
        double width, ceiling, preferred, quality;
        int cap, first;
    } cases[] = {
        {1024, NaN, 900, 100, 3, 2},
        {1024, NaN, 100, 100, 3, 0},
        {1024, NaN, NaN, 60, 3, 1},
        {1024, NaN, NaN, 100, 3, 3},
        {1024, NaN, NaN, NaN, 3, 0},
        {1024, 1000, 5000, 0, 2, 2},
        {1024, 100, NaN, 100, 0, 0},
        {1024, 2147483647, NaN, 50, 4, 2},
        {500, 2147483647, 5000, 0, 1, 1},
        {NaN, NaN, 5000, 100, 0, 0},
    };
    for (const auto& [width, ceiling, preferred, quality, cap, first] : cases) {
        SCOPED_TRACE(testing::Message() << width << " " << ceiling << " " << preferred << " " << quality);
        EXPECT_EQ(PortalBitrateRestrictor::getPortalBitrateIndexForHds(width, ITEMS, ceiling), cap);
        EXPECT_EQ(PortalBitrateRestrictor::getInitialIndexForHds(width, ITEMS, preferred, ceiling, quality), first);
    }
    EXPECT_EQ(PortalBitrateRestrictor::getInitialIndexForHds(1024, {}, 5000), 0);
}

} // namespace
