/*
 * Checks the small records that playback passes around, each through its own public calls and with
 * no playlist loaded or network touched. Suppliers and containers are built by the shared
 * fixtures, then cloned, destroyed or handed to the static helpers that decide on mediation and
 * prune protocols. The rest covers volume and mute state, the pause rule, codec names and the
 * error table. The mediation interval is measured on a virtual clock, so its limit is tested to
 * the millisecond without waiting.
 */
#include "playback/errors/DorvakBaseErrorLookup.h"
#include "playback/fixtures/Media.h"
#include "playback/model/CodecTypes.h"
#include "playback/model/ItemInfo.h"
#include "playback/model/MediaContainerUtils.h"
#include "playback/model/SessionData.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

#include <map>

namespace playback {

namespace {

using namespace fixtures;
using namespace testing;

TEST(SupplierDataTest, ACloneSharesNothingWithItsSource)
{
    const auto source = suppliers({{"akamai"}}).front();
    // The current connection is the middle rung of the fixture's 400, 800 and 1200, so the change
    // of that rung to 1 below would show in the copy if either pointer were shared.
    source->currentSupplierConnection = source->supplierConnections[1];

    const auto copy = source->clone();
    source->supplierConnections[1]->bitrate = 1;

    EXPECT_EQ(ladders({copy}), "akamai 400 800 1200");
    EXPECT_EQ(copy->currentSupplierConnection->bitrate, 800);
    // The clone copies the current connection separately from the list, so in a copy the current
    // connection can't be found in the list by comparing pointers.
    EXPECT_NE(copy->currentSupplierConnection, copy->supplierConnections[1]);
}

TEST(MediaContainerTest, EveryHolderMayDestroyItAndAskAboutItAfterwards)
{
    const auto item = containerOn({{"akamai"}});
    // This extra pointer keeps the supplier alive after the item lets go of it, so the test can
    // see that destroying the item also emptied the supplier's connections.
    const auto supplier = item->currentSupplierData = item->supplierData.front();

    item->destroy();
    item->destroy();

    EXPECT_THAT(supplier->supplierConnections, IsEmpty());
    EXPECT_FALSE(item->itemData || item->currentSupplierData);
    // The helpers must answer false both for a destroyed item, whose itemData is gone, and for a
    // null pointer.
    for (const auto& gone : {item, std::shared_ptr<MediaContainer>()}) {
        EXPECT_FALSE(MediaContainerUtils::hasSupplierData(gone));
        EXPECT_FALSE(MediaContainerUtils::isCurrentSupplierHDS(gone));
        EXPECT_FALSE(MediaContainerUtils::doesRequireMediation(gone));
    }
}

TEST(MediaContainerUtilsTest, AnItemMediatedAheadNeedsNoMediationForAMinute)
{
    support::VirtualTime time;
    const auto item = container({});
    EXPECT_TRUE(MediaContainerUtils::doesRequireMediation(item));

    item->mediatedTime = runtime::uptimeMs();
    // The limit is exclusive: at 59,999 ms the earlier mediation still counts, and at 60,000 ms
    // the item needs it again.
    time.advance(59'999ms);
    EXPECT_FALSE(MediaContainerUtils::doesRequireMediation(item));
    time.advance(1ms);
    EXPECT_TRUE(MediaContainerUtils::doesRequireMediation(item));
}

TEST(MediaContainerUtilsTest, AnItemWithATokenIssuerAsksForATokenInPlaceOfItsMedia)
{
    EXPECT_FALSE(MediaContainerUtils::doesRequireMediation(containerOn({{"akamai"}})));

    const auto item = containerOn({{.name = "akamai", .tokenIssuer = "akamaiUk"}});
    EXPECT_TRUE(MediaContainerUtils::doesRequireMediation(item));
    item->mediatorIdentifer = "p01";
    item->itemData->samltoken = "saml";

    // A token request replaces the ordinary one, so vpid stays empty although the item has the
    // identifier p01. The stream named is the first rung, 400, while the samltoken is still
    // carried over.
    const auto request = MediaContainerUtils::createMediationProviderRequestData(*item);
    EXPECT_THAT(request.tobrinRequestProperties,
        Optional(FieldsAre("ondemand", "mp4:akamai-400", "", "akamai.example", "allowUk")));
    EXPECT_EQ(request.vpid, "");
    EXPECT_EQ(request.samltoken, "saml");
}

TEST(MediaContainerUtilsTest, OnlyTheTransferFamilyInUseStays)
{
    // The families are hds and everything else. With a in use, c stays because it is also hds and
    // b goes; with b in use, both hds suppliers go. The second call returns false because nothing
    // is left to remove.
    for (const auto& [inUse, left] : {std::pair(0, "a 1, c 3"), {1, "b 2"}}) {
        const auto item = containerOn({{"a", {1}, "hds"}, {"b", {2}}, {"c", {3}, "hds"}});
        const auto supplier = item->currentSupplierData = item->supplierData[inUse];
        supplier->currentSupplierConnection = supplier->supplierConnections.front();

        EXPECT_TRUE(MediaContainerUtils::removeUnusedProtocols(*item));
        EXPECT_EQ(ladders(item->supplierData), left);
        EXPECT_FALSE(MediaContainerUtils::removeUnusedProtocols(*item));
    }
}

TEST(SessionDataTest, UnmutingRestoresTheVolumeThatMutingPutAside)
{
    SessionData session;
    session.setVolume(0.4);
    session.setMute(true);
    // Muting twice must not put the muted volume of 0 aside over the 0.4 saved by the first call,
    // or unmuting would stay silent.
    session.setMute(true);
    EXPECT_EQ(session.volume(), 0);
    session.setMute(false);
    EXPECT_EQ(session.volume(), 0.4);

    session.setVolume(0.9);
    // Setting the volume to 0 counts as muting but saves nothing, so unmuting returns to 0.4, the
    // value last put aside by setMute, and not to 0.9.
    session.setVolume(0);
    EXPECT_TRUE(session.mute());
    session.setMute(false);
    EXPECT_EQ(session.volume(), 0.4);

    session.playableBitrate = 800;
    // Restoring the defaults resets the volume to 0.7 and leaves the playable bitrate as it was.
    session.restoreDefaults();
    EXPECT_EQ(session.volume(), 0.7);
    EXPECT_EQ(session.playableBitrate, 800);
}

TEST(ItemInfoTest, ALiveItemPausesOnlyOverAdaptiveHttp)
{
    ItemInfo info;
    EXPECT_EQ(info.get("canPause"), true);
    info.isLive = true;
    EXPECT_EQ(info.get("canPause"), false);
    info.transferFormat = "hds";
    EXPECT_EQ(info.get("canPause"), true);
}

TEST(CodecTypesTest, AnUnknownVideoCodecKeepsItsIdAndAnUnknownAudioCodecHasNoName)
{
    EXPECT_EQ(CodecTypes::convertVideoCodec("7"), "h264");
    EXPECT_EQ(CodecTypes::convertVideoCodec("hvc1"), "hvc1");
    EXPECT_EQ(CodecTypes::convertAudioCodec("mp4a"), "aac");
    EXPECT_EQ(CodecTypes::convertAudioCodec("7"), std::nullopt);
}

TEST(ErrorTableTest, HoldsEveryCodeAndAnswersOthersWithTheUnknownWarning)
{
    std::map<std::string, int> severities;
    // A code is held when the record returned has that same code. The scan starts at -1 and runs
    // to 7500 so that the gaps and both ends are asked for too; the totals below add up to 106
    // held codes.
    for (int code = -1; code <= 7500; ++code) {
        const auto& record = DorvakBaseErrorLookup::getErrorByCode(code);
        if (record.code == code)
            ++severities[record.severity];
        else
            ASSERT_EQ(record.description, "Unknown Warning") << code;
    }
    EXPECT_THAT(severities, ElementsAre(Pair("critical", 19), Pair("error", 64), Pair("warning", 23)));
}

TEST(ErrorTableTest, ACloneTravelsByFieldNameAndLeavesTheTableAlone)
{
    const runtime::Value error = DorvakBaseErrorLookup::getErrorByCode(3024).clone();
    // The clone is changed through its field name, as a host would do it. The lookup at the end
    // must still show an empty detail, since the table's records are shared by later callers.
    error.set("detail", "more");

    EXPECT_EQ(describe(error),
        R"({code: 3024, description: "All net connections failed", detail: "more", responsibility: "Application", )"
        R"(severity: "critical", stackTrace: ""})");
    EXPECT_THAT(DorvakBaseErrorLookup::getErrorByCode(3024).toString(),
        StartsWith("DorvakBaseErrorVO\ncode = 3024\ntype = All net connections failed\ndetail = \n"));
}

} // namespace

} // namespace playback
