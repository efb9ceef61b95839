/*
 * Plays through whole controllers against scripted media servers on a virtual clock, and compares
 * the events their owner hears with the requests the servers receive. A test usually starts a
 * connection, lets time pass, disturbs the server or calls the controller, and takes the lines
 * heard since the last look. The owner holds the controller and a weak reference to its stream, so
 * tests can swap or destroy the controller and see what stays behind. Progress events are counted
 * apart and do not show up in the lines.
 */
#include "playback/controllers/DefaultPlaybackController.h"

#include "playback/controllers/PlaybackControllerFactory.h"
#include "playback/controllers/ProgressiveAudioPlaybackController.h"
#include "playback/fixtures/ControllerOwner.h"
#include "playback/model/NetStatusEventCodes.h"
#include "playback/model/SupplierData.h"
#include "runtime/app/SystemFacts.h"
#include "runtime/base/Number.h"
#include "runtime/media/MediaStream.h"
#include "support/ScriptedMedia.h"
#include "support/ScriptedPage.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

using namespace playback;
using namespace runtime;
using namespace testing;

namespace {

using Codes = NetStatusEventCodes;
using Lines = std::vector<std::string>;

std::shared_ptr<SupplierConnection> rtmp(std::string identifier = "mp4:x")
{
    auto connection = std::make_shared<SupplierConnection>();
    connection->protocol = "rtmp";
    connection->server = "cdn";
    connection->application = "ondemand";
    connection->identifier = std::move(identifier);
    connection->authString = "a=1";
    return connection;
}

std::shared_ptr<SupplierConnection> live()
{
    auto connection = rtmp("live");
    connection->isLive = true;
    return connection;
}

// Built on rtmp(), so the protocol stays "rtmp" and a file's metadata still reports RTMP as
// transfer format. The href says what is played, and the identifier is left empty.
std::shared_ptr<SupplierConnection> file(const std::string& name = "x.mp4")
{
    auto connection = rtmp("");
    connection->isProgressive = true;
    connection->href = "http://cdn/" + name;
    return connection;
}

// The arguments run from old to new, the reverse of the fields. An empty optional stands for a
// missing stream name.
std::shared_ptr<PlayOptions> switchOptions(std::optional<std::string> from, std::optional<std::string> to)
{
    return std::make_shared<PlayOptions>(PlayOptions{.streamName = std::move(to), .oldStreamName = std::move(from)});
}

class StreamController : public Test {
protected:
    StreamController()
    {
        server.serves().serves("live", {.live = true});
        useSupplier("generic");
    }

    // Gives the owner a new controller, so that volume, pause times or a running play of the last
    // one do not reach into the next case.
    void useSupplier(std::string_view name)
    {
        owner.adopt(PlaybackControllerFactory::createPlaybackControllerFromSupplier(name));
    }

    /// What is heard until that much later.
    Lines after(Milliseconds span)
    {
        clock.advance(span);
        return owner.trace.take();
    }

    /// Plays for a while, and forgets what it took to get there.
    void start(std::shared_ptr<SupplierConnection> connection)
    {
        // Four seconds are played before a test goes on, so positions later in the tests include
        // them. The assertion below leaves this helper but does not end the calling test.
        controller().playSupplierConnection(std::move(connection));
        ASSERT_THAT(after(4s), Contains("mediaStarted"));
        media.takeRequests();
    }

    IPlaybackController& controller() const { return *owner.controller; }
    // Needs a stream that still exists: the reference is weak, and before connecting or after
    // destruction there is nothing to lock.
    double bufferTime() const { return owner.stream.lock()->bufferTime(); }

    support::VirtualTime clock;
    support::ScriptedMedia media;
    support::ScriptedServer& server = media.server();
    fixtures::ControllerOwner owner;
};

// The supplier name is compared with its case: "akamai" is kept from the audio controller,
// "AKAMAI" is not. For other suppliers both flags must be set.
TEST(PlaybackControllerFactory, GivesTheAudioControllerOnlyForAnMP3FileOfAnOrdinarySupplier)
{
    const auto isAudio = [](std::string_view supplier, bool isMP3, bool isProgressive) {
        return std::dynamic_pointer_cast<ProgressiveAudioPlaybackController>(
                   PlaybackControllerFactory::createPlaybackControllerFromSupplier(supplier, isMP3, isProgressive))
            != nullptr;
    };
    EXPECT_TRUE(isAudio("http", true, true));
    EXPECT_TRUE(isAudio("AKAMAI", true, true));
    EXPECT_FALSE(isAudio("akamai", true, true));
    EXPECT_FALSE(isAudio("http", true, false));
    EXPECT_FALSE(isAudio("http", false, true));
}

// The auth string may go on the application, the stream name, both or neither. The akamai pair
// puts it on both, level3 and limelight on the application alone, and akamai_hd on neither.
TEST_F(StreamController, AuthorisesAsEachNetworkWantsEvenWhenOnlyTheFourthCandidateAnswers)
{
    server.refuses();
    media.server("rtmp://cdn:443/").serves().answersAfter(1s);
    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"akamai", "ondemand?a=1", "mp4:x?a=1"},
        {"akamai_ns", "ondemand?a=1", "mp4:x?a=1"},
        {"level3", "ondemand?a=1", "mp4:x"},
        {"limelight", "ondemand?a=1", "mp4:x"},
        {"limelight_ns", "ondemand?a=1", "mp4:x"},
        {"akamai_hd", "ondemand", "mp4:x"},
    };
    for (const auto& [supplier, application, name] : cases) {
        SCOPED_TRACE(supplier);
        useSupplier(supplier);
        controller().playSupplierConnection(rtmp());
        EXPECT_THAT(after(3s), ElementsAre("connectionAttempted", "connect_success", "metaData", "mediaStarted"));
        // A superset, because the connects to the refusing candidates are recorded as well.
        EXPECT_THAT(media.takeRequests(), IsSupersetOf({"connect rtmp://cdn:443/" + application, "play " + name}));
    }
}

// Error 3017 at 10 s is a warning that leaves the three pending connects open. Five seconds later
// 3008 gives up, closes them and leaves no timer running. There are three because silent
// candidates make no room for others.
TEST_F(StreamController, GivesUpOnASilentServerInTwoSteps)
{
    server.staysSilent();
    controller().playSupplierConnection(rtmp());
    EXPECT_THAT(after(9999ms), ElementsAre("connectionAttempted"));
    EXPECT_THAT(after(1ms), ElementsAre("error 3017"));
    EXPECT_THAT(after(4999ms), IsEmpty());
    EXPECT_THAT(media.takeRequests(), AllOf(SizeIs(3), Each(StartsWith("connect"))));

    EXPECT_THAT(after(1ms), ElementsAre("error 3008"));
    EXPECT_THAT(media.takeRequests(), AllOf(SizeIs(3), Each(StartsWith("close"))));
    EXPECT_TRUE(clock.idle());
}

TEST_F(StreamController, StillPlaysWhenTheServerAnswersAfterTheTimeOut)
{
    // Twelve seconds lies between the warning at 10 s and the end at 15 s, so the late answer is
    // still used.
    server.answersAfter(12s);
    controller().playSupplierConnection(rtmp());
    EXPECT_THAT(after(13s), ElementsAre("connectionAttempted", "error 3017", "connect_success"));
}

TEST_F(StreamController, TimesOutWhenNoMediaComesUnlessItWasStopped)
{
    // Connection and metadata arrive but no media follows, which takes more than 20 s to be
    // reported. stop() has to cancel that wait, or the error would come for a play that nobody
    // wants.
    server.stall();
    controller().playSupplierConnection(rtmp());
    EXPECT_THAT(after(20s), ElementsAre("connectionAttempted", "connect_success", "metaData"));
    EXPECT_THAT(after(1s), ElementsAre("error 3002"));

    controller().playSupplierConnection(rtmp());
    after(1s);
    controller().stop();
    EXPECT_THAT(after(60s), IsEmpty());
}

TEST_F(StreamController, PlaysARecordingToItsEnd)
{
    const auto extra = Value::record({{"bitrate", 750}, {"videodatarate", 700}, {"canseektoend", true}});
    server.serves({.durationS = 10, .metaData = extra});
    // The volume is NaN until someone sets it. Set on connecting, it is in force before the first
    // sound, so 0.5 is the volume that is heard.
    owner.onHeard = [this](std::string_view line) {
        if (line == "connect_success") {
            EXPECT_THAT(controller().volume(), IsNan());
            controller().setVolume(0.5);
        }
    };
    const auto connection = rtmp();
    connection->encoding = "h264";
    controller().playSupplierConnection(connection);

    EXPECT_THAT(
        after(5s), ElementsAre("connectionAttempted", "connect_success", "volumeChange", "metaData", "mediaStarted"));
    // Keys in the server's lower-case spelling must end up in the named fields, and rates that
    // were not sent stay NaN. The encoding comes from the connection and not from the server.
    EXPECT_EQ(describe(owner.metaData),
        R"({audioCodec: "aac", audioDataRate: NaN, bitrate: 750, canSeekToEnd: true, cdn: null, duration: 10, )"
        R"(encodedWith: "h264", framerate: 25, height: 360, transferFormat: "RTMP", videoCodec: "h264", )"
        R"(videoDataRate: 700, width: 640})");
    EXPECT_THAT(media.audibleVolumes(), ElementsAre(0.5));
    // Nineteen events at 250 ms make the 4.75 s checked next.
    EXPECT_EQ(owner.progressCount, 19);
    EXPECT_NEAR(owner.timeS(), 4.75, 0.01);
    EXPECT_EQ(owner.progress->currentDuration, 10);

    EXPECT_THAT(after(60s), ElementsAre("mediaComplete"));
    EXPECT_TRUE(clock.idle());
}

// The offset is reached by a single seek request that listeners do not hear of. Missing metadata
// is reported as 3013 but stops neither the seek nor the play; the duration is then given as -1.
TEST_F(StreamController, StartsAtTheOffsetWithoutAnnouncingASeek)
{
    const std::pair<runtime::Value, Lines> cases[] = {
        {runtime::Value(), {"connectionAttempted", "connect_success", "metaData", "mediaStarted"}},
        {nullptr, {"connectionAttempted", "connect_success", "error 3013", "mediaStarted"}},
    };
    for (const auto& [metaData, story] : cases) {
        server.serves({.metaData = metaData});
        useSupplier("generic");
        controller().playSupplierConnection(rtmp(), 30);
        EXPECT_EQ(after(2s), story);
        EXPECT_THAT(media.takeRequests(), Contains("seek 30").Times(1));
        EXPECT_NEAR(owner.timeS(), 31.5, 0.5);
    }
    EXPECT_EQ(owner.progress->currentDuration, -1);
}

TEST_F(StreamController, ShortensTheBufferOfAResumeBeforeItAnnouncesTheMetadata)
{
    owner.onHeard = [this](std::string_view line) {
        // The stream does not exist yet at the first event, and progress events would add a line
        // several times a second.
        if (line != "progress" && !owner.stream.expired())
            owner.trace.add("buffer " + numberText(bufferTime()));
    };
    controller().playSupplierConnection(rtmp(), 30);
    // The buffer must already be down to 0.1 when listeners hear the metadata, so that a resume
    // starts fast. It goes from 8 to 0.1 and settles at 2 once media plays.
    EXPECT_THAT(after(2s),
        ElementsAre("connectionAttempted", "connect_success", "buffer 8", "metaData", "buffer 0.1", "mediaStarted",
            "buffer 2"));
}

// Running dry raises the buffer from 2 to 8 seconds, or to 4 for audio, to make another gap less
// likely. Once it has filled, the short buffer returns.
TEST_F(StreamController, BuffersLongerAfterRunningDry)
{
    for (const auto& [audio, dryBufferS] : {std::pair(false, 8), std::pair(true, 4)}) {
        controller().setAudio(audio);
        server.setLinkKbps(900);
        start(rtmp());
        EXPECT_EQ(bufferTime(), 2);

        server.stall();
        EXPECT_THAT(after(3s), ElementsAre("bufferEmpty"));
        EXPECT_EQ(bufferTime(), dryBufferS);
        server.flow();
        EXPECT_THAT(after(10s), ElementsAre("bufferFull"));
        EXPECT_EQ(bufferTime(), 2);
    }
}

TEST_F(StreamController, PausesSeeksAndResumesAStreamAndAFileAlike)
{
    for (const auto& connection : {rtmp(), file()}) {
        SCOPED_TRACE(connection->href);
        start(connection);
        controller().seekTo(20);
        EXPECT_THAT(after(1s), ElementsAre("seek 20", "seekNotify"));
        EXPECT_NEAR(owner.timeS(), 20.7, 0.3);

        controller().pause();
        EXPECT_THAT(after(1s), ElementsAre("paused"));
        // While paused, a seek must still move the position shown: one progress event with exactly
        // 40 and a forced redraw, then silence for the rest of the five seconds. The buffer is
        // reported full after resuming.
        owner.progressCount = 0;
        controller().seekTo(40);
        EXPECT_THAT(after(5s), ElementsAre("seek 40", "seekNotify", "forceRedraw"));
        EXPECT_EQ(owner.progressCount, 1);
        EXPECT_EQ(owner.timeS(), 40);

        controller().resume();
        EXPECT_THAT(after(1s), ElementsAre("resumed", "bufferFull"));
        EXPECT_NEAR(owner.timeS(), 41, 0.01);
    }
}

// Were the pause remembered, the seek would be treated as one in a paused stream and end in a
// forced redraw with the time standing still. Both ways to start another play are checked.
TEST_F(StreamController, ForgetsAPauseWhenAnotherPlayBegins)
{
    for (const auto next :
        {&IPlaybackController::playSupplierConnection, &IPlaybackController::switchToSupplierConnection}) {
        start(file());
        controller().pause();
        (controller().*next)(file("next.mp4"), 0);
        after(1s);

        controller().seekTo(5);
        EXPECT_THAT(after(1s), ElementsAre("seek 5", "seekNotify"));
        EXPECT_NEAR(owner.timeS(), 5.7, 0.3);
    }
}

// The two codes differ in how the seek ends: one as seekFailed, the other as seekNotify, each with
// its own error. In both cases the time goes on from the old position, 4 s of start plus 2 s, and
// not from 40.
TEST_F(StreamController, GoesOnAfterASeekThatFails)
{
    const std::pair<std::string_view, Lines> cases[] = {
        {Codes::NETSTREAM_SEEK_FAILED, {"seek 40", "seekFailed", "error 3004", "bufferFull"}},
        {Codes::NETSTREAM_SEEK_INVALID_TIME, {"seek 40", "seekNotify", "error 3012", "bufferFull"}},
    };
    for (const auto& [code, story] : cases) {
        start(rtmp());
        server.refusesNextSeek(code);
        controller().seekTo(40);
        EXPECT_EQ(after(2s), story);
        EXPECT_NEAR(owner.timeS(), 5.5, 0.5);
    }
    // NaN is turned down before the seek is announced, so no "seek" line comes first.
    controller().seekTo(NaN);
    EXPECT_THAT(after(1s), ElementsAre("seekFailed", "error 2012"));
}

TEST_F(StreamController, RefusesWhatItCannotDo)
{
    const auto tryAll = [this] {
        controller().pause();
        controller().resume();
        controller().seekTo(5);
        controller().snapToLive();
        controller().stop();
        return after(1s);
    };
    // A null connection leaves the controller with nothing to play. The volume set next brings no
    // event, and each call is refused with an error instead of touching a missing stream.
    controller().playSupplierConnection(nullptr);
    controller().setVolume(1);
    EXPECT_THAT(tryAll(), ElementsAre("error 2002", "error 2002", "error 2002", "error 2008", "error 2002"));

    start(live());
    // A live stream can be stopped but not paused, resumed or moved, and each refusal has its own
    // code.
    EXPECT_THAT(tryAll(), ElementsAre("error 2009", "error 2010", "error 2011", "error 2008", "stopped"));
    EXPECT_THAT(media.requests(), IsEmpty());
}

// For a live stream the offset does not move the play: it is added to the time, so about 1.5 s of
// play reads as 101.5. An unpublished stream ends as stopped and not as complete.
TEST_F(StreamController, AddsTheOffsetToTheTimeOfALiveStream)
{
    controller().playSupplierConnection(live(), 100);
    after(2s);
    EXPECT_NEAR(owner.timeS(), 101.5, 0.5);
    EXPECT_TRUE(owner.progress->isLive);
    EXPECT_EQ(bufferTime(), 8);

    server.unpublish();
    EXPECT_THAT(after(20s), ElementsAre("stopped"));
}

TEST_F(StreamController, PausesAtZeroAndTakesTheEntryFromTheSharedList)
{
    // The list is shared with the caller, and the controller removes the 0 from it when it pauses
    // there. The 30 remains, and the 40 seconds after resuming bring no second pause.
    const auto times = std::make_shared<List>(List{0, 30});
    controller().setPauseAt(times);
    controller().playSupplierConnection(rtmp());
    EXPECT_THAT(after(5s), ElementsAre("connectionAttempted", "connect_success", "metaData", "mediaStarted", "paused"));
    EXPECT_THAT(*times, ElementsAre(30));

    controller().resume();
    EXPECT_THAT(after(40s), ElementsAre("resumed", "bufferFull"));
}

// The 4 s of the start and the 20 s here cover two ends of a 10 s recording, hence two seeks to 0.
// Neither the seeks nor the ends may reach listeners.
TEST_F(StreamController, LoopsWithoutCompletingOrAnnouncingASeek)
{
    server.serves({.durationS = 10});
    controller().setLoop(true);
    for (const auto& connection : {rtmp(), file()}) {
        start(connection);
        EXPECT_THAT(after(20s), Each("bufferFull"));
        EXPECT_THAT(media.requests(), ElementsAre("seek 0", "seek 0"));
    }
}

TEST_F(StreamController, TurnsEachFailureIntoItsCode)
{
    const std::pair<std::string_view, const char*> cases[] = {
        {Codes::NETSTREAM_FAILED, "error 3001"},
        {Codes::NETSTREAM_PLAY_FAILED, "error 3001"},
        {Codes::NETSTREAM_PLAY_STREAM_NOT_FOUND, "error 3003"},
        {Codes::NETCONNECTION_CALL_BAD_VERSION, "error 3005"},
        {Codes::NETCONNECTION_CALL_BAD_FAILED, "error 3006"},
        {Codes::NETCONNECTION_CALL_PROHIBITED, "error 3007"},
        {Codes::NETCONNECTION_CONNECT_REJECTED, "error 3009"},
        {Codes::NETCONNECTION_CONNECT_INVALID_APP, "error 3010"},
    };
    for (const auto& [code, error] : cases) {
        start(rtmp());
        // The prefix of the code tells whether the stream or the connection has to report it.
        if (code.starts_with("NetStream"))
            server.sendStreamStatus(code);
        else
            server.sendConnectionStatus(code);
        EXPECT_THAT(after(1s), ElementsAre(error)) << code;
    }

    // An exception thrown by a listener must not escape into the media layer. It comes back as
    // error 3015.
    owner.onHeard = [](std::string_view line) {
        if (line == "metaData")
            throw std::runtime_error("a listener's fault");
    };
    server.sendMessage("onMetaData", {Value::record()});
    EXPECT_THAT(after(1s), ElementsAre("metaData", "error 3015"));
}

// The refusals come in before the one server answers at 500 ms. They must not turn the later drop
// into a failure to connect, so 3011 is heard once, and the controller does not reconnect by
// itself. A live stream also reports that it stopped.
TEST_F(StreamController, ReportsADropAsALossOfNetworkEvenWhenEveryOtherCandidateHadFailed)
{
    server.refuses();
    auto& only = media.server("rtmp://cdn:1935/").serves().serves("live", {.live = true}).answersAfter(500ms);

    start(rtmp());
    only.drop();
    EXPECT_THAT(after(60s), ElementsAre("error 3011"));
    EXPECT_TRUE(clock.idle());

    start(live());
    only.drop();
    EXPECT_THAT(after(60s), ElementsAre("error 3011", "stopped"));
}

// Files need no connect request. The first play reports success without an attempt, the switch an
// attempt without success. The next file is found by its href, since both identifiers are empty.
TEST_F(StreamController, PlaysAFileToItsEndAndMovesOnToTheNextByItsUrl)
{
    server.serves({.durationS = 10});
    controller().playSupplierConnection(file());
    EXPECT_THAT(
        after(60s), ElementsAre("connect_success", "metaData", "mediaStarted", "bytesLoadedComplete", "mediaComplete"));
    EXPECT_EQ(owner.progress->bytesLoaded, 1'000'000);
    EXPECT_EQ(owner.metaData->transferFormat, "RTMP");

    controller().switchToSupplierConnection(file("next.mp4"), 5);
    EXPECT_THAT(after(1s), ElementsAre("connectionAttempted", "metaData", "mediaStarted"));
    EXPECT_NEAR(owner.timeS(), 5.7, 0.3);
    EXPECT_THAT(after(60s), ElementsAre("mediaComplete"));
    EXPECT_THAT(media.requests(), ElementsAre("play http://cdn/x.mp4", "play http://cdn/next.mp4", "seek 5"));
}

// At 700 kbps the file runs dry, which leaves the controller waiting for its buffer. Stopping in
// that state must not be taken for the end, and nothing may go on sounding.
TEST_F(StreamController, StopsAFileThatHasRebufferedWithoutCompletingIt)
{
    server.setLinkKbps(700);
    controller().playSupplierConnection(file());
    ASSERT_THAT(after(20s), Contains("bufferEmpty"));

    controller().stop();
    EXPECT_THAT(after(60s), IsEmpty());
    EXPECT_THAT(media.audibleVolumes(), IsEmpty());
}

// A stop status close to the end counts as completion on Windows if no end is reported. The pause
// keeps the play from reaching its end by itself, so the completion can come from this check
// alone.
TEST_F(StreamController, ChecksForAnUnreportedEndOnWindowsOnly)
{
    const auto stopNearTheEnd = [this] {
        start(rtmp());
        controller().seekTo(57);
        after(1s);
        controller().pause();
        after(1s);
        server.sendStreamStatus(Codes::NETSTREAM_PLAY_STOP);
        return after(1s);
    };
    EXPECT_THAT(stopNearTheEnd(), IsEmpty());

    auto facts = SystemFacts::current();
    facts.versionText = "WIN 1,0,0,0";
    const Replacement<SystemFacts> windows(facts);
    // The new controller is created after the facts are replaced, so it belongs to the Windows
    // case.
    useSupplier("generic");
    EXPECT_THAT(stopNearTheEnd(), ElementsAre("mediaComplete"));

    useSupplier("generic");
    start(rtmp());
    server.sendStreamStatus(Codes::NETSTREAM_PLAY_STOP);
    EXPECT_THAT(after(53s), IsEmpty()) << "a stop far from the end";
    EXPECT_THAT(after(60s), ElementsAre("mediaComplete")) << "an end that is reported";

    // After 58 s of play the stop falls near the end as well, but one asked for by the caller must
    // not pass for completion.
    start(rtmp());
    after(54s);
    controller().stop();
    EXPECT_THAT(after(60s), IsEmpty()) << "its own stop";
}

// A switch to the stream already playing fails without a request. During a switch a second call is
// ignored without an event, so one completion answers both. Afterwards high is current, and asking
// for it again fails.
TEST_F(StreamController, SwitchesBitrateOneAtATime)
{
    server.lacks("missing");
    start(rtmp("low"));
    controller().switchSupplierConnection(switchOptions("low", "low"));
    EXPECT_THAT(after(1s), ElementsAre("switchFailed"));

    controller().switchSupplierConnection(switchOptions("low", "missing"));
    EXPECT_THAT(after(1s), ElementsAre("switchFailed"));

    controller().switchSupplierConnection(switchOptions("low", "high"));
    controller().switchSupplierConnection(switchOptions("low", "high"));
    EXPECT_THAT(after(10s), ElementsAre("switchComplete"));
    controller().switchSupplierConnection(switchOptions("low", "high"));
    EXPECT_THAT(after(1s), ElementsAre("switchFailed"));
    EXPECT_THAT(media.requests(), ElementsAre("switch missing", "switch high"));
}

TEST_F(StreamController, SubscribesBeforeALiveSwitchWhereTheNetworkWantsIt)
{
    const auto reply = [this](std::string_view code) {
        server.call("onFCSubscribe", {statusInfo(code)});
        return after(10s);
    };
    server.serves("live-high", {.live = true});
    useSupplier("limelight");
    start(live());

    controller().switchSupplierConnection(switchOptions("live", "live-high"));
    // The first call names the new stream, the three retries the old one. Three refusals are
    // absorbed with a retry each, and the fourth gives error 3014.
    for (int refusal = 0; refusal < 3; ++refusal)
        EXPECT_THAT(reply(status::PLAY_STREAM_NOT_FOUND), IsEmpty());
    EXPECT_THAT(reply(status::PLAY_STREAM_NOT_FOUND), ElementsAre("error 3014"));
    EXPECT_EQ(owner.errorDetail, "FC subscribe exceeded the subscriber threshold limit (3 attempts)");
    EXPECT_THAT(media.takeRequests(),
        ElementsAre(
            "call FCSubscribe live-high", "call FCSubscribe live", "call FCSubscribe live", "call FCSubscribe live"));

    // The count of refusals must not carry over to a new switch. On the go-ahead the stream is
    // switched first and the old one unsubscribed last, so there is no gap without a subscription.
    controller().switchSupplierConnection(switchOptions("live", "live-high"));
    EXPECT_THAT(reply(status::PLAY_START), ElementsAre("switchComplete"));
    EXPECT_THAT(
        media.takeRequests(), ElementsAre("call FCSubscribe live-high", "switch live-high", "call FCUnsubscribe live"));
}

TEST_F(StreamController, WritesOdditiesToThePagesConsole)
{
    support::ScriptedPage page;
    server.stall();
    controller().playSupplierConnection(rtmp());
    after(1s);

    // The server claims a full buffer while the stream is stalled with a length of 0, so the
    // status is dropped and logged. The completed transition belongs to no switch and causes no
    // event either.
    server.sendStreamStatus(Codes::NETSTREAM_BUFFER_FULL);
    server.sendMessage("onPlayStatus", {statusInfo(status::PLAY_TRANSITION_COMPLETE)});
    EXPECT_THAT(after(1s), IsEmpty());
    controller().switchSupplierConnection(switchOptions("mp4:x", std::nullopt));
    EXPECT_THAT(after(1s), ElementsAre("switchFailed"));

    const auto logs = [](const char* line) { return FieldsAre("console.log", ElementsAre(line)); };
    EXPECT_THAT(page.calls(),
        ElementsAre(logs("Discarding buffer length is 0"),
            logs("Attempting to switch bitrate but found null name: oldStreamName=mp4:x streamName=null")));
}

// Replays one long scenario and destroys the controller inside event 1, then event 2 and so on,
// progress events included. After each destruction no further event may come, and no timer, stream
// or connection may remain. The code after every dispatch must therefore cope with its controller
// being gone.
TEST_F(StreamController, MayBeDestroyedInsideAnyOfItsEvents)
{
    server.serves({.durationS = 10}).serves("bare", {.durationS = 10, .metaData = nullptr});
    auto unplayable = rtmp();
    unplayable->protocol = "rtmps";
    const std::vector<std::function<void()>> steps{
        [&] { controller().playSupplierConnection(unplayable); },
        [&] { controller().playSupplierConnection(rtmp("bare")); },
        [&] { controller().playSupplierConnection(file(), 2); },
        [&] { controller().seekTo(NaN); },
        [&] { controller().pause(); },
        [&] { controller().seekTo(9); },
        [&] { controller().resume(); },
        [&] { controller().playSupplierConnection(rtmp()); },
        [&] { server.refusesNextSeek(), controller().seekTo(5); },
        [&] { controller().playSupplierConnection(live()); },
        [&] { server.drop(); },
    };

    for (int fatalEvent = 1;; ++fatalEvent) {
        int events = 0;
        owner.onHeard = [&](std::string_view) {
            if (++events == fatalEvent)
                owner.discard();
        };
        useSupplier("generic");
        controller().setPauseAt(std::make_shared<List>(List{0}));
        // The steps use the controller, so they end as soon as a listener has discarded it.
        for (auto step = steps.begin(); step != steps.end() && owner.controller; ++step) {
            (*step)();
            clock.advance(1500ms);
        }
        // A controller that survives had fewer events than fatalEvent, which means each event has
        // had its turn.
        if (owner.controller)
            break;
        clock.advance(1s);
        ASSERT_EQ(events, fatalEvent) << PrintToString(owner.trace.lines());
        ASSERT_TRUE(clock.idle() && owner.stream.expired() && server.openConnections() == 0) << fatalEvent;
        owner.trace.take();
    }
    // Shows that the surviving run really passed through the missing metadata, the end, the failed
    // seek and the drop, so destruction was tried at those points too.
    EXPECT_THAT(owner.trace.lines(), IsSupersetOf({"error 3013", "mediaComplete", "error 3004", "error 3011"}));
}

// The listener starts a new play from inside an error event. When control returns, the handling of
// the old play must not start, stop or reset anything: media starts once, at the new offset, and
// after the drop the new play is the one that runs on.
TEST_F(StreamController, LeavesAPlayAloneThatAListenerHasJustStarted)
{
    server.serves("bare", {.metaData = nullptr});
    owner.onHeard = [this](std::string_view line) {
        if (line == "error 3013" || line == "error 3011")
            controller().playSupplierConnection(rtmp(), 30);
    };
    controller().playSupplierConnection(rtmp("bare"));
    EXPECT_THAT(after(2s), Contains("mediaStarted").Times(1));
    EXPECT_GT(owner.timeS(), 30);

    server.drop();
    EXPECT_THAT(
        after(2s), ElementsAre("error 3011", "connectionAttempted", "connect_success", "metaData", "mediaStarted"));
}

} // namespace
