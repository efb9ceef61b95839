/*
 * Checks how validation filters, groups and orders the suppliers of a media item. One helper runs
 * a whole container through a validation profile and turns what is left into text; the other runs
 * the sorting step alone with a fixed random draw. Both change the item in place, so the expected
 * strings show the order of suppliers and bitrates after the run.
 */
#include "playback/fixtures/Media.h"
#include "playback/validation/SortConnections.h"
#include "playback/validation/ValidatedMediaContainerProvider.h"
#include "playback/validation/ValidationProfiles.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

namespace playback {

namespace {

using namespace fixtures;
using namespace testing;
using runtime::make;
using runtime::NaN;

class Validation : public Test {
protected:
    /// The ladders that are left, or "error".
    static std::string validate(const std::shared_ptr<MediaContainer>& item,
        const std::shared_ptr<IValidationProfile>& profile = make<DefaultVideoValidationProfile>())
    {
        // Validation must end in exactly one of the two events. The item keeps the result, so
        // passing it in again validates what the first run left.
        support::Trace trace;
        const auto provider = make<ValidatedMediaContainerProvider>(profile);
        trace.watch(*provider, {"onMediaValidated", "onMediaValidationError"});
        provider->validate(*item);
        EXPECT_THAT(trace.lines(), SizeIs(1));
        return trace.count("onMediaValidated") ? ladders(item->supplierData) : "error";
    }

    /// Suppliers a, b, c... in order of priority, as "name:weight" after a draw of that percentage.
    std::string order(const std::vector<int>& weights, double drawn, bool dynamic = true)
    {
        SupplierSpecs specs;
        for (char name = 'a'; const int weight : weights) {
            // Inserting at the front hands the suppliers over in reverse, so the expected order
            // has to come from the sorting. A lower priority number ranks first, and the letter's
            // character code serves as that number. At least one weight is needed, as the leading
            // space is cut off at the end.
            specs.insert(specs.begin(), {.name = {name}, .priority = name, .weight = weight});
            ++name;
        }
        const auto item = containerOn(specs);
        _time.setRandom({drawn / 100});
        make<SortConnections>(dynamic)->validate(*item);

        std::string text;
        for (const auto& supplier : item->supplierData)
            text += " " + supplier->supplier + ":" + std::to_string(supplier->supplierConnections.back()->dpw);
        return text.substr(1);
    }

private:
    support::VirtualTime _time;
};

TEST_F(Validation, VideoKeepsTheBitratesInsideTheWindowUpToTheQualityLimit)
{
    // The bitrates sit on both sides of the default window, which includes its limits 368 and
    // 2000; NaN falls out.
    const SupplierSpecs wide = {{"a", {2001, 2000, NaN, 800, 368, 367}}};
    const auto limitedTo = [](double quality) { return make<DefaultVideoValidationProfile>(-1, -1, "", quality); };

    EXPECT_EQ(validate(containerOn(wide)), "a 368 800 2000");
    EXPECT_EQ(validate(containerOn(wide), make<DefaultVideoValidationProfile>(0, 400)), "a 367 368");
    // The quality limit counts bitrates from the lowest up and drops its fraction: 2.7 keeps two.
    // With -1 there is no limit, and 0 leaves nothing, which is an error. An hds ladder, as in the
    // last check, is sorted but not cut to the window.
    EXPECT_EQ(validate(containerOn(wide), limitedTo(2.7)), "a 368 800");
    EXPECT_EQ(validate(containerOn(wide), limitedTo(-1)), "a 368 800 2000");
    EXPECT_EQ(validate(containerOn(wide), limitedTo(0)), "error");
    EXPECT_EQ(validate(containerOn({{"a", {3000, NaN, 100}, "hds"}})), "a_hds NaN 100 3000");
}

TEST_F(Validation, EveryProfileDropsTheBlacklistedSupplierAndUnknownTypes)
{
    const std::shared_ptr<IValidationProfile> profiles[] = {
        make<SingleValidationProfile>(), make<DefaultVideoValidationProfile>(), make<DefaultAudioValidationProfile>()};
    for (const auto& profile : profiles) {
        // Shows that the supplier passes under its plain name and default type, so the two errors
        // below are due to the name and the type alone.
        EXPECT_EQ(validate(containerOn({{"akamai", {800}}}), profile), "akamai 800");
        EXPECT_EQ(validate(containerOn({{"Akamai_HD2", {800}}}), profile), "error");
        EXPECT_EQ(validate(containerOn({{.name = "akamai", .type = "video/MP4"}}), profile), "error");
    }
}

TEST_F(Validation, AForcedSupplierIsMatchedAnywhereInAnyLetterCase)
{
    const SupplierSpecs specs = {{"akamai", {800}}, {"LimeLight", {800}}};

    // "MELI" is found inside "LimeLight". A forced name that matches no supplier is an error and
    // does not fall back to the others.
    EXPECT_EQ(validate(containerOn(specs), make<DefaultVideoValidationProfile>(-1, -1, "MELI")), "LimeLight 800");
    EXPECT_EQ(validate(containerOn(specs), make<DefaultAudioValidationProfile>("level3")), "error");
}

TEST_F(Validation, AudioKeepsUnevenLaddersAndPrefersTypesAmongEqualBitrates)
{
    const auto item = containerOn({{"a", {96, 48, 96}}, {"b", {48}}});
    item->supplierData[0]->supplierConnections[0]->type = "audio/aac";
    item->supplierData[0]->supplierConnections[2]->type = "audio/mp4";

    ASSERT_EQ(validate(item, make<DefaultAudioValidationProfile>()), "a 48 96 96, b 48");
    // Sorting has moved the connections, so index 2 is no longer the one set above: among the two
    // at 96 the aac one now comes last. The assertion before it guarantees that three are left.
    EXPECT_EQ(item->supplierData[0]->supplierConnections[2]->type, "audio/aac");
}

TEST_F(Validation, ASupplierIsSplitByFamilyAndSurvivesASecondValidation)
{
    const auto item = containerOn({{.name = "file", .bitrates = {500}, .format = "plain", .priority = 1},
        {.name = "akamai", .bitrates = {600, 700, 800}, .format = "hds", .priority = 2}});
    // The changed protocols spread akamai over several families: 800 stays hds, 600 becomes a
    // separate supplier, and the 700 over https is dropped. The hds part leads although file has
    // the better priority.
    const auto& mixed = item->supplierData[1]->supplierConnections;
    mixed[0]->protocol = "rtmpe";
    mixed[1]->protocol = "https";

    EXPECT_EQ(validate(item), "akamai_hds 800, file 500, akamai 600");
    EXPECT_EQ(validate(item), "akamai_hds 800, file 500, akamai 600");
}

// Within one family an odd "sis", in lower case only, or a supplier without a shared ladder gives
// way, and the others are cut to the bitrates they share: {380, 500, 900} and {500, 900} both
// become 500 900. When another family is already even, as in the last two cases, the uneven one is
// dropped whole.
TEST_F(Validation, LaddersOfOneFamilyAreEvenedOutOrDropped)
{
    const std::pair<SupplierSpecs, std::string_view> cases[] = {
        {{{"sis", {380}}, {"a", {500, 900}}, {"b", {500, 900}}}, "a 500 900, b 500 900"},
        {{{"sis", {380}}, {"a", {380, 900}}}, "a 380 900"},
        {{{"a", {380, 500, 900}}, {"b", {500, 900}}}, "a 500 900, b 500 900"},
        {{{"sis", {380}}, {"a", {380}}}, "sis 380, a 380"},
        {{{"a", {500, 900, 1800}}, {"level3", {1800}}}, "a 500 900"},
        {{{"SIS", {380}}, {"a", {500, 900}}}, "error"},
        {{{"a", {500, 900}}, {"b", {500, 900, 1300}}, {"c", {800}, "hds"}}, "c_hds 800"},
        {{{"a", {380, 500}, "hds"}, {"b", {500}, "hds"}, {"c", {800}}}, "c 800"},
    };
    for (const auto& [specs, left] : cases)
        EXPECT_EQ(validate(containerOn(specs)), left) << ladders(suppliers(specs));
}

TEST_F(Validation, OnlyTheTopConnectionsPriorityCounts)
{
    const auto item = containerOn(
        {{.name = "a", .bitrates = {900, 500}, .priority = 1}, {.name = "b", .bitrates = {500, 900}, .priority = 2}});
    // Raises the number of the 900 connection, the highest of "a". Its 500 keeps priority 1, but 3
    // is compared with the 2 of "b", so "b" goes first.
    item->supplierData[0]->supplierConnections[0]->priority = 3;

    EXPECT_EQ(validate(item), "b 500 900, a 500 900");
}

TEST_F(Validation, WeightsAreCompletedAndDecideTheFirstSupplier)
{
    EXPECT_EQ(order({0, 0, 0}, 99), "a:0 b:0 c:0");
    // The larger weight takes the lower part of the scale, so "b" wins below 70. The change
    // between 69.4 and 69.6 shows that the draw is rounded before it is compared.
    EXPECT_EQ(order({30, 70}, 69.4), "b:70 a:30");
    EXPECT_EQ(order({30, 70}, 69.6), "a:30 b:70");
    EXPECT_EQ(order({0, 60}, 99.9), "b:100 a:0");
    EXPECT_EQ(order({60, 0}, 61), "b:40 a:60");
    EXPECT_EQ(order({60}, 61), "a:60");
    // The missing 10 is shared as 5 and 5 by the first two suppliers.
    EXPECT_EQ(order({0, 30, 30, 30}, 0), "b:35 c:30 d:30 a:5");
    // The missing 15 adds 7 to each of the first two, as shown in whole numbers. A draw of 99
    // still falls to "c"; 99.9 leaves the order of priority.
    EXPECT_EQ(order({30, 30, 25}, 99), "c:25 a:37 b:37");
    EXPECT_EQ(order({30, 30, 25}, 99.9), "a:37 b:37 c:25");
    // Weights above 100 in total are not scaled down: 50 + 40 = 90, so 91 falls to "c".
    EXPECT_EQ(order({50, 40, 30}, 91), "c:30 a:50 b:40");
    // Without the dynamic choice the draw has no effect; suppliers keep their priority, with a
    // zero weight placed last.
    EXPECT_EQ(order({0, 30, 70}, 0, /*dynamic*/ false), "b:30 c:70 a:0");
}

TEST_F(Validation, WeightsOutsideAPercentageAreClamped)
{
    EXPECT_EQ(order({150, 20}, 50), "a:100 b:0");
    EXPECT_EQ(order({-5, 20}, 50), "b:100 a:0");
}

} // namespace

} // namespace playback
