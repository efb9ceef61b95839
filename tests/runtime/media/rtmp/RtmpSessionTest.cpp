/*
 * Plays RtmpSession against a scripted server in virtual time, so minutes of silence or playback
 * need no real waiting. The fixture is itself the MediaBackend: the viewer's connect reaches its
 * private override, which builds a session on the script's dialler, and the media end in a
 * KeepingRenderer. Tests set switches on the server, act on the stream, call after() to let time
 * run and collect the status lines, and read from seams() whether the media are continuous. Where
 * playback is needed, start() comes first and leaves the stream 2 s in.
 */
#include "runtime/media/rtmp/RtmpSession.h"

#include "ScriptedRtmpServer.h"
#include "runtime/base/ByteReader.h"
#include "runtime/base/Text.h"
#include "runtime/media/Amf.h"
#include "runtime/media/MediaBackend.h"
#include "runtime/media/rtmp/RtmpChannel.h"
#include "runtime/playing/WatchedStream.h"
#include "support/ScriptedRenderer.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace runtime;
using namespace support;
using namespace testing;
using Type = RtmpMessage::Type;

namespace {

/// Keeps the packets that would be decoded.
class KeepingRenderer final : public ScriptedRenderer {
public:
    void push(Packet packet) override
    {
        // Kept before the base class gets it, because the packet is moved from there.
        _kept.push_back(packet);
        ScriptedRenderer::push(std::move(packet));
    }

    void flush(double targetS) override
    {
        // What was pushed before a flush is forgotten, so seams() then tells of the media after a
        // seek alone.
        _kept.clear();
        ScriptedRenderer::flush(targetS);
    }

    bool cut(double timeS) override
    {
        // The margin of 1 ms absorbs rounding: a cut at 14 s also removes a frame that stands at
        // 13.9995.
        std::erase_if(_kept, [timeS](const Packet& packet) { return packet.timeS > timeS - 0.001; });
        return true;
    }

    /// Where each encoding's pictures start, and each place where a track repeats or skips a frame.
    std::vector<std::string> seams() const
    {
        std::vector<std::string> seams;
        std::map<Track, const Packet*> previous;
        for (const auto& packet : _kept) {
            // The map starts a track with a null pointer, so its first packet has nothing before
            // it. The pointers lead into _kept, which does not change during the walk.
            const auto* before = std::exchange(previous[packet.track], &packet);
            const auto at = " at " + fixedText(packet.timeS, 2);
            // Compared in whole milliseconds, so that floating-point seconds cannot fake a break.
            // A frame that comes twice differs by 0 and is reported just like a gap.
            if (before && std::lround((packet.timeS - before->timeS) * 1000) != ScriptedRtmpServer::FRAME_MS)
                seams.push_back("break" + at);
            // The first picture, or one with another setup, gives a line such as "high at 14.00";
            // sound adds no such line.
            if (packet.track == Track::Video && (!before || before->config->setup != packet.config->setup))
                seams.push_back(packet.config->setup + at + (packet.keyframe ? "" : " without a keyframe"));
        }
        return seams;
    }

private:
    std::vector<Packet> _kept;
};

class RtmpSessions : public Test, private MediaBackend {
protected:
    void connect(const List& arguments = {})
    {
        viewer->connection->connect("rtmp://cdn/app?auth=a b", arguments);
        clock.settle();
    }

    void start(double bufferTimeS = 1)
    {
        connect();
        stream().setBufferTime(bufferTimeS);
        stream().play("low");
        // These two seconds of playing are part of the timelines below: 30 s later the stream's
        // time is 32.
        ASSERT_THAT(after(2s), ElementsAre("Play.Start", "onMetaData", "Buffer.Full"));
    }

    std::vector<std::string> after(Milliseconds span)
    {
        // Taking right after advancing limits the list to one span; with 0s it holds what is
        // already due.
        clock.advance(span);
        return viewer->take();
    }

    void switchTo(const char* name) { stream().play2({.streamName = name}); }
    MediaStream& stream() const { return *viewer->stream; }

    VirtualTime clock;
    Replacement<MediaBackend> backend{*this};
    // Read anew at each connect, so a test may put in another server and connect again.
    std::shared_ptr<ScriptedRtmpServer> server = make<ScriptedRtmpServer>();
    std::shared_ptr<KeepingRenderer> renderer = make<KeepingRenderer>();
    std::shared_ptr<WatchedStream> viewer = make<WatchedStream>();

private:
    std::shared_ptr<ITransport> connect(
        std::string_view address, const List& arguments, std::weak_ptr<ITransportHost> host) override
    {
        return make<RtmpSession>(RtmpAddress::parse(address).value(), arguments, host, server->dialler());
    }

    std::shared_ptr<IStreamSource> createFileSource(std::weak_ptr<IStreamHost>) override { return nullptr; }
    std::shared_ptr<ISoundFile> openSound(std::string_view, std::weak_ptr<ISoundFileHost>) override { return nullptr; }
    std::shared_ptr<IRenderer> createRenderer() override { return renderer; }
};

const auto IS_A_SWITCH = ElementsAre("Play.Transition", "Play.TransitionComplete", "onMetaData");

TEST_F(RtmpSessions, SendsTheApplicationVerbatimWithItsArgumentsAndAsksForLiveElseRecorded)
{
    // An empty list as argument, which must appear as [] after the object. The space in the query
    // must reach app and tcUrl unescaped.
    connect({Value::list()});
    stream().play("mp4:a?auth=x");
    clock.settle();

    EXPECT_THAT(server->commands,
        ElementsAre(AllOf(StartsWith(R"(["connect", 1, {app: "app?auth=a b", tcUrl: "rtmp://cdn/app?auth=a b")"),
                        EndsWith("}, []]")),
            R"(["createStream", 2, null])", R"(["play", 0, null, "mp4:a?auth=x", -2000])"));
}

TEST_F(RtmpSessions, EachConnectFailsOnceHoweverTheServerRefuses)
{
    const auto answer = [](const char* name, const runtime::Value& info) {
        return RtmpMessage::command(0, {name, 1, nullptr, info});
    };
    // The server hangs up after each message, yet one line is expected: the refusal settles the
    // matter and the closing adds nothing. A closed status counts as Connect.Failed here, as
    // nothing was open yet. In "\x63garbage" the escape ends at the g, which is no hex digit.
    const std::pair<RtmpMessage, const char*> cases[]{
        {answer("_error", statusInfo(status::CONNECT_REJECTED)), "Connect.Rejected"},
        {answer("_result", statusInfo(status::CONNECT_INVALID_APP)), "Connect.InvalidApp"},
        {answer("onStatus", statusInfo(status::CONNECT_REJECTED)), "Connect.Rejected"},
        {answer("onStatus", statusInfo(status::CONNECT_CLOSED)), "Connect.Failed"},
        {answer("_error", "no"), "Connect.Failed"},
        {{.type = Type::Command, .body = "\x63garbage"}, "Connect.Failed"},
        {{.type = Type::UserControl}, "Connect.Failed"},
    };
    server->answersConnect = false;
    for (const auto& [message, expected] : cases) {
        connect();
        server->send(message);
        server->hangUp();
        EXPECT_THAT(after(1min), ElementsAre(expected));
    }

    // With no message and no hang-up, waiting alone must end the attempt.
    connect();
    EXPECT_THAT(after(1min), ElementsAre("Connect.Failed"));
}

TEST_F(RtmpSessions, AnswersCallsAndPingsAndAcknowledgesWhatItHasRead)
{
    connect();
    server->commands.clear();
    // The window is 1000 bytes and the next command carries 1000 characters besides its name, so
    // an acknowledgement falls due.
    server->send(RtmpMessage::number(Type::AcknowledgementWindow, 1000));
    server->send(RtmpMessage::command(0, {"onBWCheck", 5, nullptr, std::string(1000, 'x')}));
    server->send(RtmpMessage::command(0, {"onBWDone", 0, nullptr}));
    server->send(RtmpMessage::control(RtmpMessage::PING, {0xABCD}));

    EXPECT_THAT(after(0s), ElementsAre("onBWCheck", "onBWDone"));
    // The call numbered 5 gets an answer; onBWDone has the number 0 and gets none.
    EXPECT_THAT(server->commands, ElementsAre(R"(["_result", 5, null, 7])"));
    ASSERT_THAT(server->otherMessages, ElementsAre(Field(&RtmpMessage::type, Type::Acknowledgement), _));
    EXPECT_EQ(toHex(server->otherMessages[1].body), "00070000abcd");
}

TEST_F(RtmpSessions, CallsMayBeAnsweredRefusedOrIgnored)
{
    Trace results;
    const Callback<const runtime::Value&> onResult{
        results.owner(), [&](const runtime::Value& result) { results.add(result.toText()); }};
    connect();
    // Without a callback the call goes out as number 0. The connect was 1, so the three with a
    // callback are 2, 3 and 4; the ignored one brings no line even after five minutes.
    viewer->connection->call("FCSubscribe", {"name"});
    for (const auto* method : {"answered", "refused", "ignored"})
        viewer->connection->call(method, {}, onResult);
    server->send(RtmpMessage::command(0, {"_result", 2, nullptr, "yes"}));
    server->send(RtmpMessage::command(0, {"_error", 3, nullptr}));

    EXPECT_THAT(after(5min), ElementsAre("Call.Failed"));
    EXPECT_THAT(results.lines(), ElementsAre("yes"));
    EXPECT_THAT(server->commands, Contains(R"(["FCSubscribe", 0, null, "name"])"));
}

/// What reaches one channel of a session.
class Ear final : public RtmpChannel::Listener {
public:
    std::vector<std::string> heard;

private:
    void onNews(RtmpChannel::News) override {}
    void onPacket(Packet packet) override { heard.emplace_back(packet.track == Track::Audio ? "sound" : "picture"); }
    void onData(std::string_view name, const runtime::List& arguments, double) override
    {
        heard.push_back(std::string(name) + ' ' + describe(arguments));
    }
};

TEST(RtmpSessionStreams, TakeMediaOnTheConnectionsOwnIdOnlyWhileOneStreamPlays)
{
    const auto metadata = encodeAmf({"@setDataFrame", "onMetaData", Value::record({{"duration", 60}})});
    // The aggregate's single tag: 11 bytes of header with type 8 and size 7, the 7 bytes of sound,
    // and 18 as the length of both.
    const auto soundTag = ByteWriter().u8(8).u24(7).u24(0).u8(0).u24(0).bytes("\x2F sound").u32(18).take();
    const std::vector<std::string> all{"onMetaData [{duration: 60}]", "sound", "sound"};
    const std::vector<std::string> nothing;
    /// Each stream on the connection has the next id.
    const struct {
        std::uint32_t sentOn;
        std::vector<std::vector<std::string>> heardByEach;
    } cases[]{
        {1, {all}},
        {0, {all}},
        {2, {nothing}},
        {0, {nothing, nothing}},
        {2, {nothing, all}},
    };

    // Id 0 is the connection's own. A lone stream gets what comes on it; with two it is unclear
    // whose it is, so neither does. Id 2 reaches the second stream, or nobody when there is just
    // one.
    for (const auto& [sentOn, heardByEach] : cases) {
        VirtualTime clock;
        const auto server = make<ScriptedRtmpServer>();
        const auto session = make<RtmpSession>(RtmpAddress::parse("rtmp://cdn/app").value(), runtime::List{},
            std::weak_ptr<ITransportHost>(), server->dialler());
        std::vector<std::shared_ptr<RtmpChannel>> channels;
        std::vector<std::shared_ptr<Ear>> ears;
        for (std::size_t count = 0; count < heardByEach.size(); ++count) {
            channels.push_back(make<RtmpChannel>(session));
            ears.push_back(make<Ear>());
            channels.back()->setListener(ears.back());
            channels.back()->play("low");
        }
        clock.settle();
        // Drops what playing itself brought, so that the three messages below are compared alone.
        for (const auto& ear : ears)
            ear->heard.clear();

        server->send({Type::Data, sentOn, 0, metadata});
        server->send({Type::Audio, sentOn, 40, "\x2F sound"});
        server->send({Type::Aggregate, sentOn, 80, soundTag});
        std::vector<std::vector<std::string>> heard;
        for (const auto& ear : ears)
            heard.push_back(ear->heard);
        EXPECT_EQ(heard, heardByEach) << "sent on " << sentOn;
    }
}

TEST_F(RtmpSessions, FollowsTheServersOwnTransitionsOnDemand)
{
    start();
    switchTo("high");
    // The switch is asked for at 2 s and completes at 14 s. The failure of "missing", asked for at
    // 7 s, is told after that.
    EXPECT_THAT(after(5s), ElementsAre("Play.Transition"));
    switchTo("missing");
    EXPECT_THAT(after(15s), ElementsAre("Play.TransitionComplete", "onMetaData", "Play.Failed"));
    EXPECT_NEAR(viewer->timeAt["Play.TransitionComplete"], 14, 0.01);

    switchTo("low");
    EXPECT_THAT(after(20s), IS_A_SWITCH);
    EXPECT_THAT(after(20s), ElementsAre("Play.Complete", "Buffer.Flush", "Play.Stop"));
    EXPECT_THAT(renderer->seams(), ElementsAre("low at 0.00", "high at 14.00", "low at 34.00"));
}

TEST_F(RtmpSessions, FollowsTheServersOwnTransitionsLiveAcrossAWrapOfItsClock)
{
    server->isLive = true;
    // The server's clock wraps to 0 about 5 s into the stream, while the viewer's time must run on
    // from 0.
    server->clockMs = UINT32_MAX - 5000;
    start();
    switchTo("missing");
    EXPECT_THAT(after(1s), ElementsAre("Play.Failed"));
    switchTo("high");
    EXPECT_THAT(after(5s), IS_A_SWITCH);

    // This jump of the live clock must leave no break in the seams.
    server->clockMs = 900'000;
    server->sendData({"onFI"});
    EXPECT_THAT(after(5s), ElementsAre("onFI"));

    server->sendStatus("NetStream.Play.UnpublishNotify");
    // After the unpublish notice a minute of silence ends in Play.Stop and does not count as a
    // lost line.
    server->isSilent = true;
    EXPECT_THAT(after(1min), ElementsAre("Play.Stop"));
    EXPECT_THAT(renderer->seams(), ElementsAre("low at 0.00", "high at 4.00"));
}

TEST_F(RtmpSessions, ALiveSwitchLongAfterTheStartFollowsOnFromItsKeyframe)
{
    server->isLive = true;
    server->hasTransitions = false;
    start();
    // The 2 s of start() and these 20 s put the switch at 22.00. A gap or a missing keyframe would
    // stand in the seams.
    after(20s);
    switchTo("high");
    EXPECT_THAT(after(5s), IS_A_SWITCH);
    EXPECT_THAT(renderer->seams(), ElementsAre("low at 0.00", "high at 22.00"));
}

TEST_F(RtmpSessions, ALiveSwitchOverASecondConnectionLeavesNoneIdleThatCouldEndTheSession)
{
    server->isLive = true;
    server->hasTransitions = false;
    server->keepsOneStream = true;
    start();
    switchTo("high");
    EXPECT_THAT(after(5s), IS_A_SWITCH);

    // The connection that played before, had it been kept, would now be closed by the server.
    server->hangUpEarlier(1);
    EXPECT_THAT(after(10s), IsEmpty());
    switchTo("low");
    EXPECT_THAT(after(5s), IS_A_SWITCH);
    EXPECT_THAT(renderer->seams(), ElementsAre("low at 0.00", "high at 2.00", "low at 18.00"));

    server->hangUp();
    EXPECT_THAT(after(1s), ElementsAre("Connect.Closed", "Buffer.Empty"));
}

TEST_F(RtmpSessions, SplicesAnEncodingWhoseKeyframesLieElsewhere)
{
    server->hasTransitions = false;
    start();
    // The join lies at 7.00, on a keyframe of "odd", and the lack of a break shows that "low" was
    // kept up to exactly there.
    switchTo("odd");

    EXPECT_THAT(after(10s), IS_A_SWITCH);
    EXPECT_THAT(renderer->seams(), ElementsAre("low at 0.00", "odd at 7.00"));
}

TEST_F(RtmpSessions, ASwitchIsAnsweredAcrossASeekAndAfterTheEnd)
{
    for (const bool hasTransitions : {true, false}) {
        server = make<ScriptedRtmpServer>();
        server->hasTransitions = hasTransitions;
        start();
        switchTo("high");
        // The seek comes in the same instant as the switch, so the order of their lines is left
        // open. The single seam, 3 s before the target, shows that no picture of "low" is left.
        stream().seek(51);
        EXPECT_THAT(after(3s),
            UnorderedElementsAre(
                "Seek.Notify", "Play.Transition", "Play.TransitionComplete", "onMetaData", "Buffer.Full"));
        EXPECT_THAT(renderer->seams(), ElementsAre("high at 48.00"));
        EXPECT_THAT(after(10s), ElementsAre("Play.Complete", "Buffer.Flush", "Play.Stop"));
    }

    switchTo("low");
    EXPECT_THAT(after(5s), IS_A_SWITCH);
    stream().seek(0);
    EXPECT_THAT(after(1s), ElementsAre("Seek.Notify", "Buffer.Full"));
    EXPECT_THAT(renderer->seams(), ElementsAre("low at 0.00"));
}

TEST_F(RtmpSessions, DropsStaleFramesAfterASeekAndRepeatedOnesAfterAPause)
{
    server->sendsStaleFrames = true;
    start();
    for (const double targetS : {41, 21}) {
        stream().seek(targetS);
        EXPECT_THAT(after(3s), ElementsAre("Seek.Notify", "Buffer.Full"));
        EXPECT_EQ(viewer->timeAt["Buffer.Full"], targetS);
        // For 41 this is "low at 38.00". A stale frame that got through would add a break.
        EXPECT_THAT(renderer->seams(), ElementsAre("low at " + fixedText(targetS - 3, 2)));
    }

    server->sendsStaleFrames = false;
    stream().pause();
    EXPECT_THAT(after(10min), ElementsAre("Pause.Notify"));
    EXPECT_LT(stream().bufferLength(), 15);
    stream().resume();
    EXPECT_THAT(after(20s), ElementsAre("Unpause.Notify", "Play.Start", "Buffer.Full"));
    // Frames that the server repeats on resuming would show here as a break.
    EXPECT_THAT(renderer->seams(), ElementsAre("low at 18.00"));
}

TEST_F(RtmpSessions, SoundAloneSeeksPausesAndSwitchesWithoutABreak)
{
    // Without pictures seams() can report nothing but breaks, so an empty list means unbroken
    // sound.
    server->hasPictures = server->hasTransitions = false;
    start();
    stream().seek(21);
    EXPECT_THAT(after(2s), ElementsAre("Seek.Notify", "Buffer.Full"));
    stream().pause();
    clock.advance(1min);
    stream().resume();
    after(1s);
    switchTo("high");

    EXPECT_THAT(after(10s), IS_A_SWITCH);
    EXPECT_THAT(after(1min), ElementsAre("Play.Complete", "Buffer.Flush", "Play.Stop"));
    EXPECT_THAT(renderer->seams(), IsEmpty());
}

TEST_F(RtmpSessions, ASeekIntoTheLastMomentsEndsWithoutRunningDry)
{
    start(0.1);
    // After the first target 0.2 s are left, and the second lies far past the end at 60 s. Neither
    // may bring a Buffer.Empty.
    for (const double targetS : {59.8, 1000.0}) {
        stream().seek(targetS);
        EXPECT_THAT(after(5s), ElementsAre("Seek.Notify", "Buffer.Full", "Play.Complete", "Buffer.Flush", "Play.Stop"))
            << "after a seek to " << targetS;
        EXPECT_NEAR(viewer->timeAt["Play.Stop"], 60, 0.05);
    }
}

TEST_F(RtmpSessions, IgnoresABrokenTimeStampButFollowsARealGap)
{
    start();
    // One stamp at 5000 s among regular ones must not move the time.
    server->send({Type::Audio, 1, 5'000'000, "\x2F sound"});
    clock.advance(30s);

    EXPECT_THAT(renderer->seams(), ElementsAre("low at 0.00"));
    EXPECT_NEAR(stream().time(), 32, 0.1);

    // Here the following stamps keep to the new clock, so the time goes along and ends at 160, not
    // 60.
    server->clockMs = 100'000;
    server->ignoresPace = true;
    EXPECT_THAT(after(1min), ElementsAre("Play.Complete", "Buffer.Flush", "Play.Stop"));
    EXPECT_NEAR(stream().time(), 160, 0.1);
}

TEST_F(RtmpSessions, ARefusedSeekGoesBack)
{
    start();
    const double beforeS = stream().time();
    server->nextSeekRefusal = status::SEEK_INVALID_TIME;
    stream().seek(40);

    EXPECT_THAT(after(1s), ElementsAre("Seek.Notify", "Seek.InvalidTime", "Buffer.Full"));
    EXPECT_EQ(viewer->timeAt["Buffer.Full"], beforeS);
}

TEST_F(RtmpSessions, ReadsAheadBeyondTheBufferTimeButNotWithoutLimit)
{
    server->durationMs = 3'600'000;
    start();
    stream().setBufferTime(20);
    clock.advance(5s);
    EXPECT_THAT(stream().bufferLength(), AllOf(Gt(20), Lt(26)));

    server->ignoresPace = true;
    // Even a server that sends without regard to the pace must not push the amount held to 60 s,
    // and the stream must not run dry afterwards.
    clock.advance(5s);
    EXPECT_LT(stream().bufferLength(), 60);
    EXPECT_THAT(after(2min), IsEmpty());
}

TEST_F(RtmpSessions, NoBufferLengthLetsMoreThanThreeSecondsBeOnTheirWay)
{
    server->durationMs = 3'600'000;
    server->hasTransitions = false;
    connect();
    stream().setBufferTime(8);
    stream().play("low");
    clock.advance(1s);
    stream().seek(600);
    clock.advance(20s);
    switchTo("high");
    stream().pause();
    clock.advance(10s);
    stream().resume();
    clock.advance(10s);

    EXPECT_THAT(server->commands, Contains(StartsWith(R"(["play2")")));
    // Each alone would pass on an empty list, so SizeIs demands at least four lengths. None may
    // exceed 3000 ms, though the buffer time is 8 s.
    EXPECT_THAT(server->bufferLengthsMs, AllOf(SizeIs(Ge(4)), Each(Le(3000))));
}

TEST_F(RtmpSessions, RecoversFromAShortSilenceAndHangsUpAfterALongOne)
{
    start();
    server->isSilent = true;
    // A recording bears 18 s of silence; a live stream is given up within 12 s.
    EXPECT_THAT(after(18s), ElementsAre("Buffer.Empty"));
    server->isSilent = false;
    EXPECT_THAT(after(1s), ElementsAre("Buffer.Full"));

    server->isSilent = true;
    stream().pause();
    stream().seek(50);
    EXPECT_THAT(after(25s), ElementsAre("Pause.Notify", "Seek.Notify", "Buffer.Flush"));
    stream().resume();
    EXPECT_THAT(after(1min), ElementsAre("Unpause.Notify", "Play.Start", "Connect.Closed"));
}

TEST_F(RtmpSessions, AFailureInMidPlayIsTheOnlyError)
{
    start();
    server->sendStatus(status::PLAY_FAILED);
    server->isSilent = true;

    // No Connect.Closed follows in two minutes of silence, because the failure has already been
    // told.
    EXPECT_THAT(after(2min), ElementsAre("Play.Failed", "Buffer.Empty"));
}

TEST_F(RtmpSessions, ALiveStreamThatComesBackFromASlowLineGoesOnFromItsNewestMedia)
{
    server->isLive = true;
    start(2);
    server->isSilent = true;
    EXPECT_THAT(after(8s), ElementsAre("Buffer.Empty"));
    // What the line held back arrives all at once.
    server->isSilent = false;
    EXPECT_THAT(after(1s), ElementsAre("Buffer.Full"));

    after(1s);
    // The 2 s of start(), 8 of silence, 1 and 1 make 12; the time must then lie the buffer time of
    // 2 s behind.
    const double newestS = 12;
    EXPECT_NEAR(stream().time(), newestS - 2, 0.5);
    EXPECT_THAT(after(10s), IsEmpty());
}

TEST_F(RtmpSessions, HangsUpWhenALiveStreamFallsSilent)
{
    server->isLive = true;
    start();
    server->isSilent = true;

    EXPECT_THAT(after(9s), ElementsAre("Buffer.Empty"));
    // The live line is given up between 9 and 12 s of silence, after the buffer has run dry.
    EXPECT_THAT(after(3s), ElementsAre("Connect.Closed"));
}

} // namespace
