/*
 * Drives the choice of supplier and bitrate rung without any media: tests hand the provider a
 * container, report failures, proposals and switch results, and read its decisions from a trace.
 * Fail-over moves along the suppliers, while proposals and display caps move along the rungs of
 * the current one. Both work on indexes into the same container, and a virtual clock controls the
 * waits between switches and the return to the first supplier. The last test checks the renewal of
 * auth strings on its own.
 */
#include "playback/connection/ConnectionProvider.h"

#include "playback/fixtures/Media.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

namespace playback {

namespace {

using namespace fixtures;
using namespace testing;
using runtime::NaN;

class Connections : public Test {
protected:
    Connections()
    {
        trace.watch(*provider, {"onAllConnectionsFailed"});
        // The line is built inside the event, so it also proves that the container already points
        // to the new connection when listeners hear of the try.
        provider->addEventListener("onCDNFailOverTry", trace.listener([this] { trace.add("try " + playing()); }));
        provider->addEventListener("onBitrateSwitchTry", trace.listener([this](const ConnectionProviderEvent& event) {
            trace.add("switch " + *event.playOptions().streamName);
        }));
    }

    // Quality is a percentage of the ladder and applies while bitrate is NaN. With reset false the
    // provider keeps its indexes from the item before.
    std::string play(const SupplierSpecs& specs, double quality = 0, double bitrate = NaN, bool reset = true)
    {
        provider->setFilteredMediaContainer(containerOn(specs));
        return provider->requestSupplierConnection(bitrate, quality, reset)->identifier;
    }

    std::string playing() const
    {
        return provider->filteredMediaContainer()->currentSupplierData->currentSupplierConnection->identifier;
    }

    void propose(std::string stream) { provider->updateCurrentStreamIndex({.streamName = std::move(stream)}); }

    support::VirtualTime time;
    support::Trace trace;
    std::shared_ptr<ConnectionProvider> provider = runtime::make<ConnectionProvider>();
};

TEST_F(Connections, StartsByQualityOrByTheBitrateThatLastPlayed)
{
    const SupplierSpecs video = {{"a", {200, 400, 700, 900}}};
    // On four rungs 50 gives index 2 and 99 gives index 3. Values outside 0 to 100 are clamped,
    // and NaN counts as the lowest rung.
    for (const auto& [quality, stream] :
        {std::pair(50.0, "mp4:a-700"), {99, "mp4:a-900"}, {150, "mp4:a-900"}, {-5, "mp4:a-200"}, {NaN, "mp4:a-200"}})
        EXPECT_EQ(play(video, quality), stream) << quality;
    // A known bitrate overrides the quality of 50. A rung slightly above it still counts: 680
    // takes 700, but 660 falls back to 400. Below the ladder the lowest rung is used.
    for (const auto& [bitrate, stream] :
        {std::pair(680, "mp4:a-700"), {660, "mp4:a-400"}, {100, "mp4:a-200"}, {5000, "mp4:a-900"}})
        EXPECT_EQ(play(video, 50, bitrate), stream) << bitrate;

    // Audio takes its highest rung in spite of the low bitrate, and an image its lowest in spite
    // of full quality.
    EXPECT_EQ(play({{.name = "a", .kind = "audio"}}, 0, 100), "mp4:a-1200");
    EXPECT_EQ(play({{.name = "a", .kind = "image"}}, 100), "mp4:a-400");
}

TEST_F(Connections, FailsOverThroughEverySupplierAndKeepsTheRungWhereItCan)
{
    // Quality 100 means index 2, which b has and c lacks. On c the index falls back to 0, so 400
    // is tried and not the nearer 800.
    play({{"a"}, {"b"}, {"c", {400, 800}}}, 100);
    for (int failure = 0; failure < 3; ++failure)
        provider->cdnFailOver();

    EXPECT_THAT(trace.lines(), ElementsAre("try mp4:b-1200", "try mp4:c-400", "onAllConnectionsFailed"));
    EXPECT_EQ(provider->currentStreamIndex(), 0);
    EXPECT_FALSE(provider->allowedToSwitch());
}

// The timer does not change the supplier itself; it lets the next failure start again at the first
// one. Failures at 0 s and 119 s use up both suppliers, the one at 120 s returns to a, and so does
// the first one after 240 s. The timer runs until reset().
TEST_F(Connections, TheFirstSupplierGetsAnotherChanceEveryTwoMinutesUntilTheItemEnds)
{
    play({{"a"}, {"b"}});
    provider->setTimer();
    provider->cdnFailOver();
    time.advance(119s);
    provider->cdnFailOver();
    time.advance(1s);
    provider->cdnFailOver();
    provider->cdnFailOver();
    time.advance(120s);
    provider->cdnFailOver();

    EXPECT_THAT(trace.lines(),
        ElementsAre("try mp4:b-400", "onAllConnectionsFailed", "try mp4:a-400", "try mp4:b-400", "try mp4:a-400"));
    provider->reset();
    EXPECT_TRUE(time.idle());
}

TEST_F(Connections, BothIndexesCarryOverToTheNextItemAsFarAsTheyFit)
{
    play({{"a"}, {"b"}}, 100);
    provider->cdnFailOver();

    // Supplier index 1 and rung index 2 win over the quality of 0 given here, which leads to d at
    // 1200.
    EXPECT_EQ(play({{"c"}, {"d"}}, 0, NaN, /*reset*/ false), "mp4:d-1200");
    EXPECT_EQ(provider->currentStreamIndex(), 2);
    EXPECT_EQ(play({{"e"}}), "mp4:e-400");
}

TEST_F(Connections, FindsTheSupplierInUseAfterOthersWereRemoved)
{
    play({{"a"}, {"b"}, {"c"}});
    provider->cdnFailOver();
    auto& list = provider->filteredMediaContainer()->supplierData;
    // With a gone, b moves from index 1 to 0. The provider has to look up its position again, or
    // the next failure would step past c.
    list.erase(list.begin());
    provider->resetFailoverIndexOnProtocolSwitch();
    provider->cdnFailOver();

    EXPECT_THAT(trace.lines(), ElementsAre("try mp4:b-400", "try mp4:c-400"));
}

// Proposing the current stream or an unknown one does nothing. While 800 is under way, and until
// four seconds have passed, a proposal is dropped and not queued, so 1200 must be proposed again.
TEST_F(Connections, SwitchesComeOneAtATimeAndFourSecondsApart)
{
    play({{"a"}});
    propose("mp4:a-400");
    propose("unknown");
    propose("mp4:a-800");
    propose("mp4:a-1200");
    provider->switchComplete();
    EXPECT_EQ(playing(), "mp4:a-800");

    time.advance(3999ms);
    propose("mp4:a-1200");
    time.advance(1ms);
    EXPECT_THAT(trace.take(), ElementsAre("switch mp4:a-800"));
    propose("mp4:a-1200");
    EXPECT_THAT(trace.take(), ElementsAre("switch mp4:a-1200"));
}

// The provider repeats the failed 1200 by itself after four seconds. The proposal of 800 in
// between does not replace it, so the completion must record 1200 as playing.
TEST_F(Connections, AFailedSwitchIsOfferedAgainAndRecordedAsOfferedWhateverCameMeanwhile)
{
    play({{"a"}});
    propose("mp4:a-1200");
    provider->switchFailed();
    propose("mp4:a-800");
    time.advance(4s);
    provider->switchComplete();

    EXPECT_THAT(trace.lines(), ElementsAre("switch mp4:a-1200", "switch mp4:a-1200"));
    EXPECT_EQ(playing(), "mp4:a-1200");
}

TEST_F(Connections, TheDisplayCapsProposalsOnceThereHasBeenOne)
{
    play({{"a"}});
    provider->updateCurrentStreamIndexForPortal(0);
    propose("mp4:a-400");
    provider->updateCurrentStreamIndexForPortal(1);
    // The proposal has index 2 and the cap is 1, so the switch goes to 800.
    propose("mp4:a-1200");

    EXPECT_THAT(trace.lines(), ElementsAre("switch mp4:a-800"));
}

TEST_F(Connections, ACapThatArrivesDuringASwitchWaitsForItsTurn)
{
    play({{"a"}}, 50);
    propose("mp4:a-1200");
    // The cap must not disturb the switch under way: its completion still records index 2, and the
    // step down to index 0 follows after the wait.
    provider->updateCurrentStreamIndexForPortal(0);
    provider->switchComplete();
    EXPECT_EQ(playing(), "mp4:a-1200");
    EXPECT_EQ(provider->currentStreamIndex(), 2);

    time.advance(4s);
    EXPECT_THAT(trace.lines(), ElementsAre("switch mp4:a-1200", "switch mp4:a-400"));
}

TEST_F(Connections, ACapAlsoHoldsForASwitchThatStartedBelowIt)
{
    // Either way 800 comes next: after a success as a step down from 1200, after a failure in
    // place of repeating 1200.
    for (const auto outcome : {&ConnectionProvider::switchComplete, &ConnectionProvider::switchFailed}) {
        play({{"a"}});
        propose("mp4:a-1200");
        provider->updateCurrentStreamIndexForPortal(1);
        (*provider.*outcome)();
        time.advance(4s);
        EXPECT_THAT(trace.take(), ElementsAre("switch mp4:a-1200", "switch mp4:a-800"));

        // Lifts the cap again, since it would otherwise hold in the second round.
        provider->updateCurrentStreamIndexForPortal(2);
        provider->reset();
    }
}

TEST_F(Connections, SurvivesAContainerThatAnotherHolderDestroyed)
{
    play({{"a"}, {"b"}});
    propose("mp4:a-800");
    provider->filteredMediaContainer()->destroy();

    // The late result, the pending wait and the fail-over all meet a container that has lost its
    // content. None may crash, and the fail-over reports that nothing is left.
    provider->switchComplete();
    time.advance(4s);
    provider->cdnFailOver();

    EXPECT_EQ(provider->requestSupplierConnection(), nullptr);
    EXPECT_THAT(trace.lines(), ElementsAre("switch mp4:a-800", "onAllConnectionsFailed"));
}

SupplierSpec authorised(std::string name, std::string auth, std::string format = "rtmp")
{
    return {.name = std::move(name), .format = std::move(format), .auth = std::move(auth), .authSeconds = 3600};
}

TEST_F(Connections, ASupplierThatWasNotRenewedEndsTheFailOverForThePlaylist)
{
    const SupplierSpecs all = {authorised("a", "old"), authorised("b", "old"), authorised("c", "old")};
    play(all);
    // The answer leaves out b, which marks it as failed. The full answer after it does not clear
    // the mark, and the mark outlives the new container: fail-over from a stops at b without
    // trying c.
    provider->updateMediaWithReAuthResponse(suppliers({all[0], all[2]}));
    provider->updateMediaWithReAuthResponse(suppliers(all));
    EXPECT_FALSE(provider->didCurrentSupplierFailReAuth());

    play(all);
    provider->cdnFailOver();
    EXPECT_THAT(trace.lines(), ElementsAre("onAllConnectionsFailed"));
}

// The answer holds 400 twice, and the later "newer" wins. It has no 800, so that connection keeps
// "old" and supplier a counts as failed although its other two were renewed. The hds supplier
// finds no match at all, and b, set up without an auth string, is not given one.
TEST(ReAuthResponseUpdaterTest, RenewsOnlyFromTheLastConnectionOfTheSameBitrateAndFormat)
{
    const auto current = suppliers({authorised("a", "old"), authorised("a_hds", "old", "hds"), {"b"}});
    auto renewal = authorised("a", "new");
    renewal.bitrates = {400, 400, 1200};
    const auto answer = suppliers({renewal, authorised("b", "new")});
    answer[0]->supplierConnections[1]->authString = "newer";

    ReAuthResponseUpdater updater;
    EXPECT_FALSE(updater.updateCurrentMediaArray(current, answer));

    std::vector<std::string> held;
    for (const auto& supplier : current) {
        for (const auto& connection : supplier->supplierConnections)
            held.push_back(connection->authString);
    }
    EXPECT_THAT(held, ElementsAre("newer", "old", "new", "old", "old", "old", "", "", ""));
    EXPECT_THAT(updater.failedSuppliers(), ElementsAre("a", "a_hds"));
}

} // namespace

} // namespace playback
