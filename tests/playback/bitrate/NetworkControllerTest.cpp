/*
 * Runs the network controller inside a LadderPlayer against a scripted server, whose bandwidth,
 * stalls and drops the tests control on a virtual clock. With abrEnabled left on, proposals are
 * carried out and show in the trace. With it off the rung stays put, and the tests ask for the
 * current choice through proposal. The last test covers DynamicStreamItem, the ordered ladder, by
 * itself.
 */
#include "LadderPlayer.h"
#include "runtime/media/MediaStream.h"
#include "support/ScriptedHttp.h"
#include "support/ScriptedMedia.h"
#include "support/TestDeployment.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

using namespace playback;
using namespace testing;
using fixtures::LadderPlayer;
using runtime::NaN;

namespace {

constexpr auto LOW = NetworkControllerEvent::BUFFER_MONITOR_LOW_BANDWIDTH;
constexpr auto UP = NetworkStatusEvent::NETWORK_UP;
constexpr auto TIMEOUT = NetworkStatusEvent::NETWORK_DOWN_TIMEOUT;

class BitrateSwitching : public Test {
protected:
    BitrateSwitching()
    {
        // Each file is served at the rate in its name, and an hour of it outlasts the tests.
        for (const int rate : {400, 800, 1500})
            server.serves(LadderPlayer::nameOf(rate), {.durationS = 3600, .kbps = static_cast<double>(rate)});
    }

    /// In the monitor's unit, whose kbit has 1024 bits.
    void setBandwidth(double kbps) { server.setLinkKbps(kbps * 1.024); }

    std::vector<std::string> after(runtime::Milliseconds span)
    {
        clock.advance(span);
        // take empties the trace, so each call returns the events of its own span.
        return player.trace.take();
    }

    /// The rate that the rules choose at this moment.
    std::string proposal() { return player.network->getProposal()->streamName.value(); }
    // Valid while the controller keeps its stream, as the lock is not checked.
    runtime::MediaStream& stream() const { return *player.owner.stream.lock(); }

    support::VirtualTime clock;
    support::TestDeployment deployment;
    support::ScriptedHttp http;
    support::ScriptedMedia media;
    support::ScriptedServer& server = media.server();
    // Declared last, so the player is made after the clock and the servers and is destroyed before
    // them.
    LadderPlayer player{"cdn"};
};

TEST_F(BitrateSwitching, ChoosesTheHighestRungThatLeavesHeadroom)
{
    // Rung, bandwidth and the expected trace. A rung needs more than 100 kbit/s to spare: 1601
    // allows 1500 but 1600 does not, and the choice goes straight from 400 to 1500. On the lowest
    // rung nothing is left to step down to, so 499 brings the warning, while 500 is still silent.
    const std::tuple<int, double, std::vector<std::string>> cases[] = {
        {0, 1601, {"400 to 1500"}},
        {0, 1600, {"400 to 800"}},
        {0, 900, {}},
        {0, 500, {}},
        {0, 499, {std::string(LOW)}},
        {2, 1601, {}},
        {2, 1590, {"1500 to 800"}},
        {1, 890, {"800 to 400"}},
    };
    for (const auto& [rung, bandwidth, story] : cases) {
        setBandwidth(bandwidth);
        player.play(rung);
        EXPECT_EQ(after(3100ms), story) << "rung " << rung << " at " << bandwidth;
    }
}

TEST_F(BitrateSwitching, ClimbsOnAFastLinkAndStepsDownWhenItSlows)
{
    player.play(0);
    after(30s);
    EXPECT_EQ(player.playingRate(), 1500);
    EXPECT_EQ(stream().bufferTime(), 20);

    // 1000 is too little for 1500 but above the 900 that 800 needs, so the fall must stop there,
    // and come before the buffer runs dry.
    setBandwidth(1000);
    after(120s);
    EXPECT_EQ(player.playingRate(), 800);
    EXPECT_FALSE(player.owner.heard("bufferEmpty"));
}

TEST_F(BitrateSwitching, GoesByBandwidthOnlyAfterTenSamplesAndToTheLowestRungWhileDry)
{
    // Without switching the player stays on 800, so what proposal returns can differ from the rung
    // that plays.
    player.settings->abrEnabled = false;
    setBandwidth(1700);
    player.play(1);
    // After 900 ms there are too few samples, and the current rung is kept. By 1200 ms the
    // measured 1700 counts, and it is enough for 1500.
    clock.advance(900ms);
    EXPECT_EQ(proposal(), LadderPlayer::nameOf(800));
    clock.advance(300ms);
    EXPECT_EQ(proposal(), LadderPlayer::nameOf(1500));

    // Five seconds without data empty the buffer, and then the lowest rung is chosen whatever the
    // bandwidth was.
    server.stall();
    clock.advance(5s);
    EXPECT_EQ(proposal(), LadderPlayer::nameOf(400));
    server.flow();
    clock.advance(5s);
    EXPECT_EQ(proposal(), LadderPlayer::nameOf(1500));
    EXPECT_THAT(player.trace.lines(), IsEmpty());
}

TEST_F(BitrateSwitching, HeedsTheBufferOnlyOnceTheBitrateHasSettled)
{
    player.settings->abrEnabled = false;
    // The link carries 2200 * 1.024 = 2252.8 for a stream of 1500, so the buffer gains about half
    // a second in each second and holds roughly 4.5 s after 8.9 s.
    setBandwidth(2200);
    player.play(2);
    clock.advance(8900ms);
    ASSERT_LT(stream().bufferLength(), 4.6);
    server.stall();
    // Just before the bitrate counts as settled the target is 2 s, and 200 ms later it is 20 s.
    // The buffer rules apply from then on.
    EXPECT_EQ(stream().bufferTime(), 2);
    clock.advance(200ms);
    EXPECT_EQ(stream().bufferTime(), 20);

    for (const auto& [bufferS, rate] : {std::pair(4.0, 800), std::pair(2.0, 400)}) {
        // The server is stalled, so the buffer can only drain and the loop ends. Below 4 s the
        // choice is 800, below 2 s it is 400.
        while (stream().bufferLength() >= bufferS)
            clock.advance(100ms);
        EXPECT_EQ(proposal(), LadderPlayer::nameOf(rate));
    }
}

TEST_F(BitrateSwitching, AStreamThatHasNotFilledItsBufferIsNotToldToBufferFarAhead)
{
    // Before its first full buffer a stream has no rate to settle on, and a live one that is told to fill 20 s
    // takes 20 s to start.
    server.stall();
    player.play(0);
    clock.advance(10s);
    EXPECT_LT(stream().bufferTime(), 20);

    server.flow();
    clock.advance(20s);
    EXPECT_EQ(stream().bufferTime(), 20);
}

TEST_F(BitrateSwitching, DroppedFramesHoldBackASwitchUpAndInTheEndStepDown)
{
    player.settings->abrEnabled = false;
    // Frames dropped in each 100 ms, and the rate that the rules choose from the top and from the middle.
    const std::tuple<int, int, int> cases[] = {{100, 1500, 1500}, {101, 1500, 800}, {1001, 800, 400}, {2001, 400, 400}};
    // Each case runs 70 ticks, or 7 s. At 101 frames the top rung is kept but the middle may not
    // climb; at 1001 the choice is one rung down; at 2001 it is the lowest from either.
    for (const auto& [frames, fromTop, fromMiddle] : cases) {
        player.play(2);
        for (int tick = 0; tick < 70; ++tick) {
            media.dropFrames(frames);
            clock.advance(100ms);
        }
        EXPECT_EQ(proposal(), LadderPlayer::nameOf(fromTop)) << frames;
        // Moves the monitor alone to the middle rung, so both answers rest on the same
        // measurements.
        player.network->updateNetStreamMonitorStreamIndex(1);
        EXPECT_EQ(proposal(), LadderPlayer::nameOf(fromMiddle)) << frames;
    }
}

TEST_F(BitrateSwitching, WarnsOfLowBandwidthOnceInEachPeriodAndOnlyWhereItCouldSwitch)
{
    // 450 is under the 500 that the lowest rung needs, so no switch can help and a warning is due.
    // The first comes within 23 s, and the second in the 2 s after.
    setBandwidth(450);
    player.play(0);
    EXPECT_THAT(after(23s), ElementsAre(LOW));
    EXPECT_THAT(after(2s), ElementsAre(LOW));

    player.settings->abrEnabled = false;
    EXPECT_THAT(after(60s), IsEmpty());

    player.settings->abrEnabled = true;
    // With a single rung there is nothing to switch to, and the warning is withheld as it is with
    // switching off.
    player.rungs().resize(1);
    player.play(0);
    EXPECT_THAT(after(60s), IsEmpty());
}

TEST_F(BitrateSwitching, SendsItsRecordEveryTwoSecondsExceptWhilePaused)
{
    setBandwidth(2000);
    player.play(2);
    // Records fall due at 2 s and 4 s, and the extra 100 ms makes sure of the second.
    clock.advance(4100ms);
    ASSERT_THAT(player.records, SizeIs(2));
    const auto record = player.records.back();
    EXPECT_THAT(record.keys(),
        UnorderedElementsAre("droppedFrames", "bufferLength", "videoBufferLength", "audioBufferLength",
            "currentBytesPerSecond", "currentFPS", "averageBufferLength", "averageDroppedFPS", "averageMaxBandwidth",
            "maxFPS", "maxBandwidth"));
    // Equal to the value given to setBandwidth, because that function already converts to the
    // monitor's unit.
    EXPECT_EQ(record["averageMaxBandwidth"], 2000);
    EXPECT_EQ(record["maxFPS"], 25);
    // The link is faster than the stream, so the buffer grows and its average trails behind the
    // latest value.
    EXPECT_LT(record["averageBufferLength"].toNumber(), record["bufferLength"].toNumber());

    player.owner.controller->pause();
    // While playing, this drop would force a step down from 1500. The empty trace shows that
    // nothing is judged during a pause.
    setBandwidth(600);
    EXPECT_THAT(after(60s), IsEmpty());
    EXPECT_THAT(player.records, SizeIs(2));
    player.owner.controller->resume();
    clock.advance(2100ms);
    EXPECT_THAT(player.records, SizeIs(3));
}

TEST_F(BitrateSwitching, ProbesAfterADropUntilTheNetworkIsBack)
{
    player.play(2);
    after(5s);
    // The drop is left to LadderPlayer, which starts the monitor on error 3011. No probe is
    // answered with status=up yet, so the wait ends in the timeout, but the probing goes on and
    // finds the answer set below.
    server.drop();
    EXPECT_THAT(after(70s), ElementsAre(TIMEOUT));
    EXPECT_TRUE(player.network->isNetworkDown());

    http.answerPrefix("http://", {.body = "status=up"});
    EXPECT_THAT(after(2s), ElementsAre(UP));
    EXPECT_FALSE(player.network->isNetworkDown());
    // Once the network is back the controller counts from the lowest rung, though play began on
    // 1500.
    EXPECT_EQ(player.network->getProposal()->oldStreamName, LadderPlayer::nameOf(400));
}

TEST_F(BitrateSwitching, HoldsTheNetworksReturnBackWhilePaused)
{
    http.answerPrefix("http://", {.body = "status=up"});
    player.play(2);
    after(5s);
    // Started by hand, with no drop, so that the pause falls between the start of the probe and
    // its report.
    player.network->startNetworkUpMonitor();
    player.owner.controller->pause();
    EXPECT_THAT(after(10s), IsEmpty());

    player.owner.controller->resume();
    // The good answer came during the pause and was kept, so the report follows the resume at once
    // and not at the next probe.
    EXPECT_THAT(after(1ms), ElementsAre(UP));
}

TEST_F(BitrateSwitching, MayBeDestroyedInsideAWarningOrTheNetworksReturn)
{
    http.answerPrefix("http://", {.body = "status=up"});
    setBandwidth(450);
    for (const auto type : {LOW, UP}) {
        player.play(0);
        after(1s);
        // The low bandwidth alone leads to LOW. For UP the monitor is started after one second,
        // early enough for its report to come before any warning.
        if (type == UP)
            player.network->startNetworkUpMonitor();
        const auto network = player.network;
        network->addEventListener(type, player.trace.listener([this] {
            player.network->destroy();
            player.owner.controller->destroy();
        }));
        // Exactly one event may appear, since both controllers are destroyed inside its listener.
        // The idle clock then shows that no timer was left behind.
        EXPECT_THAT(after(60s), ElementsAre(type));
        EXPECT_TRUE(clock.idle());
    }
}

TEST(DynamicStreamItem, KeepsItsRungsInOrderAndLocksForAWhile)
{
    support::VirtualTime clock;
    DynamicStreamItem ladder;
    // Added out of order on purpose. The ladder sorts by rate, keeps first before second at the
    // equal 800, and puts the unknown rate last.
    for (const auto& [name, rate] :
        {std::pair("high", 1500.0), {"first", 800}, {"unknown", NaN}, {"low", 400}, {"second", 800}})
        ladder.addStream(name, rate);

    std::vector<std::optional<std::string>> names;
    // Runs from one below the first index to one past the last, and both ends must give no name.
    for (int index = -1; index <= ladder.streamCount(); ++index)
        names.push_back(ladder.getNameAt(index));
    EXPECT_THAT(names, ElementsAre(std::nullopt, "low", "first", "second", "high", "unknown", std::nullopt));

    // Rungs above the maximum have no rate: index 2 is still 800, and index 3, which is 1500,
    // becomes NaN.
    ladder.setMaxBitrate(800);
    EXPECT_EQ(ladder.getRateAt(2), 800);
    EXPECT_THAT(ladder.getRateAt(3), IsNan());

    ladder.lock(2);
    // A lock lasts 30 s to the millisecond and holds for the one rung, so index 1 stays available
    // throughout.
    clock.advance(29'999ms);
    EXPECT_TRUE(ladder.isAvailable(1));
    EXPECT_FALSE(ladder.isAvailable(2));
    clock.advance(1ms);
    EXPECT_TRUE(ladder.isAvailable(2));
}

} // namespace
