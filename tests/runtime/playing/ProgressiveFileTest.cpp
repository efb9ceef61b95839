/*
 * Plays whole files over HTTP from a local test server, in real time and with a real decoder. The
 * fixture connects without a server name, which yields the stream that all plays of a test share.
 * A test then serves a reply that may be cut, stalled, slowed or garbled, plays it and waits for
 * notices. Whether a seek landed right is read from the number drawn into the picture, at 25
 * pictures a second. Notices are taken before each new play, so that one case cannot answer for
 * the next.
 */
#include "runtime/display/PictureSource.h"
#include "runtime/playing/ServedMedia.h"
#include "runtime/playing/WatchedStream.h"
#include "support/ChildProcess.h"
#include "support/Environment.h"
#include "support/RealTime.h"
#include "support/SmallDisk.h"
#include "support/TemporaryStorage.h"
#include "support/TestServer.h"
#include "viewer/FrameNumber.h"

#include <gmock/gmock.h>

#include <random>

using namespace runtime;
using namespace support;
using testing::ElementsAre;

namespace {

class ProgressiveFile : public testing::Test {
protected:
    void SetUp() override
    {
        watched->connection->connect(std::nullopt);
        // The stream is made only once the connect has completed, which takes a turn of the loop.
        // If that fails, the assertion keeps the test body from running with a null stream.
        ASSERT_TRUE(loop.waitFor([&] { return watched->stream != nullptr; }));
        stream = watched->stream;
    }

    void play(TestServer::Reply reply)
    {
        // Clears what the previous play reported, since outcome() and storyUntil() would otherwise
        // return at once on an old line.
        watched->take();
        server.serve("/file", std::move(reply));
        stream->play(server.url("/file"));
    }

    // Returns everything since the last take, up to the line and whatever came along with it. If
    // the line does not come in 30 s, the test fails but still gets what was heard.
    std::vector<std::string> storyUntil(std::string_view line)
    {
        EXPECT_TRUE(loop.waitFor([&] { return watched->heard(line); }, 30s)) << line;
        return watched->take();
    }

    /// The one failure or end of this play.
    std::string outcome()
    {
        // Play.Start opens a play, so any other "Play." line counts as its verdict.
        const auto isFinal = [](std::string_view line) { return line.starts_with("Play.") && line != "Play.Start"; };
        std::vector<std::string> finals;
        const auto collect = [&] {
            std::ranges::copy_if(watched->take(), std::back_inserter(finals), isFinal);
            return !finals.empty();
        };
        EXPECT_TRUE(loop.waitFor(collect, 30s));
        // Listens a little longer, so that a second verdict following the first is caught too.
        loop.pass(100ms);
        collect();
        // With several verdicts it returns them all as one printed list, which equals no expected
        // name and so shows in the failure message.
        return finals.size() == 1 ? finals.front() : testing::PrintToString(finals);
    }

    int frameNumber() const { return viewer::readFrameNumber(stream->pictures()->picture()); }

    /// What ffmpeg writes with these options, in which "programme" stands for the origin's file.
    static std::string written(Command options)
    {
        const TemporaryStorage folder;
        EXPECT_TRUE(createFile(folder.pathOf("in"), mediaBytes("programme-400.mp4")));
        // Replaces only elements that are exactly "programme", as in the two inputs of one test.
        // The output has no extension, so the options must name the format with -f.
        std::ranges::replace(options, std::string("programme"), folder.pathOf("in"));
        options.insert(options.begin(), {"ffmpeg", "-v", "error"});
        options.push_back(folder.pathOf("out"));
        ChildProcess::run(options);
        return readFile(folder.pathOf("out")).value();
    }

    /// The programme, as ffmpeg writes it with these options.
    static std::string remuxed(Command options)
    {
        // ffmpeg applies options to the file named after them, so these go in front and the
        // caller's options act on the output. Copying leaves the encoded pictures and sound as
        // they are, so frame numbers stay valid.
        options.insert(options.begin(), {"-i", "programme", "-c", "copy"});
        return written(options);
    }

    TestServer server;
    RealTime loop;
    std::shared_ptr<WatchedStream> watched = make<WatchedStream>();
    std::shared_ptr<MediaStream> stream;
};

TEST_F(ProgressiveFile, DescribesEachKindOfFile)
{
    const struct {
        const char* file;
        // An empty value means that the metadata lacks the entry: the sound files have no pictures
        // to describe. FLV states its codecs as numbers, MP4 as four letters.
        Value audioCodec, videoCodec, width, frameRate;
        /// An ADTS file has no header that could state it.
        bool statesDuration = true;
    } cases[] = {
        {"programme-2500.mp4", "mp4a", "avc1", 1280, 25},
        {"programme-400.flv", 10, 7, 640, 25},
        {"programme.mp3", ".mp3", {}, {}, {}},
        {"programme.aac", "mp4a", {}, {}, {}, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.file);
        play({.body = mediaBytes(each.file)});
        EXPECT_THAT(storyUntil("Buffer.Full"), ElementsAre("Play.Start", "onMetaData", "Buffer.Full"));
        const auto& metaData = watched->metaData;
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        EXPECT_THAT(
            (List{metaData["audiocodecid"], metaData["videocodecid"], metaData["width"], metaData["framerate"]}),
            ElementsAre(each.audioCodec, each.videoCodec, each.width, each.frameRate));
        if (each.statesDuration)
            EXPECT_NEAR(metaData["duration"].toNumber(), 60, 5);
        else
            EXPECT_TRUE(metaData["duration"].isAbsent());

        stream->seek(40);
        storyUntil("Buffer.Full");
        EXPECT_EQ(watched->timeAt["Buffer.Full"], 40);
    }
}

TEST_F(ProgressiveFile, AFileOnTheClockOfARecordingPlaysFromItsStart)
{
    const struct {
        const char* name;
        // The offset makes the time stamps begin at 100 s. The first two cases differ in whether
        // the MP4's index comes before or after the media.
        Command options;
    } cases[] = {
        {"header first", {"-movflags", "+faststart", "-output_ts_offset", "100", "-f", "mp4"}},
        {"header last", {"-output_ts_offset", "100", "-f", "mp4"}},
        {"flv", {"-output_ts_offset", "100", "-f", "flv"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        play({.body = remuxed(each.options)});
        storyUntil("Buffer.Full");
        // Stream time counts from the start of the file: 0 and not 100 here, a duration of 60 and
        // not 160, and a seek to 40 that lands on the stamp 140.
        EXPECT_EQ(watched->timeAt["Buffer.Full"], 0);
        EXPECT_NEAR(watched->metaData["duration"].toNumber(), 60, 5);

        stream->seek(40);
        storyUntil("Buffer.Full");
        EXPECT_EQ(watched->timeAt["Buffer.Full"], 40);
    }
}

TEST_F(ProgressiveFile, TheDurationReachesTheEndOfASoundThatStartsAfterThePictures)
{
    // The offset applies to the second input, from which only the sound is taken. The sound thus
    // starts 2 s after the pictures and ends at about 60 + 2 = 62 s.
    play({.body = written({"-i", "programme", "-itsoffset", "2", "-i", "programme", "-map", "0:v", "-map", "1:a", "-c",
              "copy", "-f", "mp4"})});
    storyUntil("Buffer.Full");
    EXPECT_NEAR(watched->metaData["duration"].toNumber(), 62, 0.1);
}

TEST_F(ProgressiveFile, BadInputEndsInOneError)
{
    const ImpatientHttp impatient;
    const auto mp4 = mediaBytes("programme-400.mp4");
    const auto flv = mediaBytes("programme-400.flv");
    // The last case keeps the MP4 up to and including the letters "mdat" and follows them with
    // zeros, so what precedes the media is intact while the media itself is not.
    const struct {
        const char* what;
        TestServer::Reply reply;
        const char* outcome = "Play.Failed";
    } cases[] = {
        {"forbidden", {.status = 403}, "Play.StreamNotFound"},
        {"server error", {.status = 503}},
        {"one byte", {.body = "F"}},
        {"a web page", {.body = "<html>Please log in</html>"}},
        {"a playlist", {.body = "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + server.url("/other.mp4") + "\n"}},
        {"half a header", {.body = mp4.substr(0, 3000)}},
        {"truncated MP4", {.body = mp4.substr(0, 200'000)}},
        {"truncated FLV", {.body = flv.substr(0, 200'000)}},
        {"zeros for media", {.body = mp4.substr(0, mp4.find("mdat") + 4) + std::string(mp4.size(), '\0')}},
    };
    for (const auto& each : cases) {
        play(each.reply);
        EXPECT_EQ(outcome(), each.outcome) << each.what;
    }
    // The playlist names another file on this server. That no request went there shows that it was
    // not followed.
    EXPECT_THAT(server.targets(), testing::Each("/file"));

    // An origin that cannot be reached and an address that is not HTTP both count as a stream not
    // found, whereas the server error above counts as a failure.
    for (const auto* url : {"http://127.0.0.1:1/a.mp4", "file:///etc/passwd"}) {
        stream->play(url);
        EXPECT_EQ(outcome(), "Play.StreamNotFound") << url;
    }
}

TEST_F(ProgressiveFile, ADownloadThatBreaksOffIsAskedForAgainWhereItBroke)
{
    const ImpatientHttp impatient;
    const auto bytes = mediaBytes("programme-400.mp4");
    constexpr std::size_t BREAK = 200'000;
    // Bytes count from 0, so after 200,000 of them the next is number 200000, and the last is the
    // size less one.
    const auto fromTheBreak = "bytes=200000-" + std::to_string(bytes.size() - 1);
    const struct {
        const char* what;
        // The first replies in turn. Once they are used up, the server sends the file whole.
        std::vector<TestServer::Reply> replies;
        // The Range headers expected, in order. A refused try brings no bytes, so the one after it
        // asks for the same range again.
        std::vector<std::string> ranges;
    } cases[] = {
        {"cut short", {{.body = bytes, .cutAt = BREAK}}, {"bytes=0-", fromTheBreak}},
        {"stalled", {{.body = bytes, .stallAt = BREAK}}, {"bytes=0-", fromTheBreak}},
        {"cut short, and then refused", {{.body = bytes, .cutAt = BREAK}, {.status = 503}},
            {"bytes=0-", fromTheBreak, fromTheBreak}},
        {"cut short, by a server without ranges", {{.body = bytes, .honoursRanges = false, .cutAt = BREAK}},
            {"bytes=0-", fromTheBreak}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // A new server for each case, so that its list of requests starts empty.
        TestServer origin;
        origin.handle("/file", inTurn([&](std::size_t turn) {
            return turn < each.replies.size()
                ? each.replies[turn]
                : TestServer::Reply{.body = bytes, .honoursRanges = each.replies.front().honoursRanges};
        }));
        watched->take();
        stream->play(origin.url("/file"));
        // A server without ranges sends the file from its beginning again. The count must still
        // end at the file's size, so the bytes already held are not counted twice.
        ASSERT_TRUE(loop.waitFor([&] { return stream->bytesLoaded() == bytes.size(); }, 20s));
        loop.pass(100ms);
        EXPECT_FALSE(watched->heard("Play.Failed"));
        std::vector<std::string> ranges;
        for (const auto& request : origin.requests())
            ranges.push_back(findHeader(request.headers, "Range").value_or("none"));
        EXPECT_EQ(ranges, each.ranges);
    }
}

TEST_F(ProgressiveFile, ADownloadThatKeepsBreakingOffFails)
{
    const auto bytes = mediaBytes("programme-400.mp4");
    const struct {
        const char* what;
        std::function<TestServer::Reply(std::size_t)> reply;
        std::size_t requests;
    } cases[] = {
        // Each try after the first brings nothing: four of them, 15 s in all.
        {"cut short at one place", [&](std::size_t) { return TestServer::Reply{.body = bytes, .cutAt = 200'000}; }, 5},
        {"gone on the way back",
            [&](std::size_t turn) {
                // A 404 on the second try is final: two requests and no more, while the case above
                // goes on to its fifth.
                return turn == 0 ? TestServer::Reply{.body = bytes, .cutAt = 200'000}
                                 : TestServer::Reply{.status = 404};
            },
            2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        TestServer origin;
        origin.handle("/file", inTurn(each.reply));
        watched->take();
        stream->play(origin.url("/file"));
        EXPECT_EQ(outcome(), "Play.Failed");
        EXPECT_EQ(origin.requests().size(), each.requests);
    }
}

TEST_F(ProgressiveFile, GarbledFilesEndOrFailButNeverHang)
{
    // A fixed seed garbles the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(1);
    for (const auto* format : {"mp4", "flv"}) {
        const auto sound = remuxed({"-t", "0.6", "-f", format});
        for (int round = 0; round < 5; ++round) {
            auto bytes = sound;
            // The rounds overwrite 4, 16, 64, 256 and 1024 bytes, from slight damage to heavy.
            for (int count = 0; count < 4 << (2 * round); ++count)
                bytes[random() % bytes.size()] = static_cast<char>(random());
            play({.body = bytes});
            // Either verdict will do. A play that hangs gives none within the 30 s of outcome(),
            // and one that reports two fails as well.
            EXPECT_THAT(outcome(), testing::AnyOf("Play.Stop", "Play.Failed")) << format << " " << round;
        }
    }
}

TEST_F(ProgressiveFile, ASeekBeyondTheDownloadUsesARangeAndTheGapIsFilledLater)
{
    for (const auto* name : {"programme-400.mp4", "programme-400.flv"}) {
        const auto bytes = mediaBytes(name);
        // The handler outlives this turn of the loop, so it holds its own copy of the bytes.
        server.handle(std::string("/") + name, [bytes](const TestServer::Request& request) {
            // Only the request from the start stalls, at 300,000 bytes. Any other range is sent in
            // full, so the seek can get on only by asking for one.
            const bool ranged = findHeader(request.headers, "Range") != "bytes=0-";
            return TestServer::Reply{.body = bytes, .stallAt = ranged ? std::nullopt : std::optional(300'000)};
        });
        stream->play(server.url(std::string("/") + name));
        stream->pause();
        storyUntil("Buffer.Full");
        EXPECT_EQ(stream->bytesTotal(), bytes.size());
        EXPECT_LE(stream->bytesLoaded(), 300'000u);

        // The seek to 51 s needs bytes beyond the stall. The wait after it shows that the part
        // left out was fetched too, so the seek to 15 s finds the whole file in place.
        for (const int second : {51, 15}) {
            stream->seek(second);
            storyUntil("Seek.Complete");
            EXPECT_EQ(frameNumber(), second * 25) << name;
            ASSERT_TRUE(loop.waitFor([&] { return stream->bytesLoaded() == bytes.size(); }, 20s));
        }
    }
}

TEST_F(ProgressiveFile, WithoutRangesASeekWaitsAndAnotherOvertakesIt)
{
    play({.body = mediaBytes("programme-400.mp4"), .honoursRanges = false, .stallAt = 300'000});
    stream->pause();
    storyUntil("Buffer.Full");
    // In the first round the seek to 50 s is still waiting when the one to 2 s overtakes it, and
    // picture 50 shows. In the second it is left to wait until the download goes on, and picture
    // 1250 shows.
    for (const int second : {2, 50}) {
        stream->seek(50);
        loop.pass(200ms);
        // The seek is announced but not completed, since its target has not arrived and the server
        // cannot be asked for it.
        EXPECT_THAT(watched->take(), ElementsAre("Seek.Notify", "Buffer.Flush"));
        if (second == 50)
            server.releaseStalls();
        else
            stream->seek(second);
        storyUntil("Seek.Complete");
        EXPECT_EQ(frameNumber(), second * 25);
    }
    // All those seeks were served from the one download, without asking again.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(ProgressiveFile, ASeekAmongReorderedPicturesShowsItsTargetAndPlaysOnFromIt)
{
    play({.body = mediaBytes("programme-2500.mp4")});
    stream->pause();
    storyUntil("Buffer.Full");
    // Keyframes lie at even seconds. The last target is so near the end that nothing comes after the pictures that
    // the decoder holds back.
    const std::pair<double, int> seeks[] = {
        {30, 750}, {30.04, 751}, {31.96, 799}, {12.4, 310}, {31.02, 775}, {45.8, 1145}, {59.9, 1497}};
    // The picture is the one on screen at that time, so fractions round down: 59.9 x 25 = 1497.5
    // gives 1497, and 31.02 gives 775.
    for (const auto& [second, frame] : seeks) {
        stream->seek(second);
        storyUntil("Seek.Complete");
        EXPECT_EQ(frameNumber(), frame) << second;
    }

    // Playing on from the target passes the next keyframe.
    stream->seek(45.8);
    storyUntil("Seek.Complete");
    stream->resume();
    EXPECT_TRUE(loop.waitFor([&] { return frameNumber() > 49 * 25; }));
}

TEST_F(ProgressiveFile, PlaysAnMp4WhoseIndexComesLast)
{
    // Without the faststart flag ffmpeg writes the index after the media, so nothing can be shown
    // until the end of the file has been read. That must work whether or not the server can send
    // the end separately, and with the same notices.
    const auto bytes = remuxed({"-f", "mp4"});
    for (const bool honoursRanges : {true, false}) {
        play({.body = bytes, .honoursRanges = honoursRanges, .bytesPerSecond = 8'000'000});
        stream->pause();
        EXPECT_THAT(storyUntil("Buffer.Full"), ElementsAre("Play.Start", "onMetaData", "Buffer.Full"));
        EXPECT_EQ(frameNumber(), 0);
    }
}

TEST_F(ProgressiveFile, RunsDryAndRecovers)
{
    const auto bytes = mediaBytes("programme-400.mp4");
    // Lets through the header and 70,000 bytes of media: enough to start, not enough to go on.
    play({.body = bytes, .stallAt = bytes.find("mdat") + 70'000});
    EXPECT_THAT(storyUntil("Buffer.Empty"), ElementsAre("Play.Start", "onMetaData", "Buffer.Full", "Buffer.Empty"));
    const double dryAtS = stream->time();
    loop.pass(200ms);
    EXPECT_EQ(stream->time(), dryAtS);

    // Raised while dry, so the next Buffer.Full must wait for 8 s of media, not for the shorter
    // time that began the play. The check allows a millisecond for rounding.
    stream->setBufferTime(8);
    server.releaseStalls();
    EXPECT_THAT(storyUntil("Buffer.Full"), ElementsAre("Buffer.Full"));
    EXPECT_GE(watched->bufferAt["Buffer.Full"], 7.999);
    // Five pictures past the place where it ran dry, so it is really playing again.
    EXPECT_TRUE(loop.waitFor([&] { return frameNumber() > dryAtS * 25 + 5; }));
    EXPECT_GT(stream->info().maxBytesPerSecond, 0);
    EXPECT_GT(stream->currentFPS(), 0);
}

TEST_F(ProgressiveFile, ADownloadBreaksOffBeforeItsDiskFallsBelowTheReserve)
{
    if (!SmallDisk::canMount())
        GTEST_SKIP() << "mounting a small disk needs root";
    constexpr std::uint64_t MEGABYTE = 1 << 20;
    constexpr std::uint64_t RESERVE = 256 * MEGABYTE;
    // Leaves 8 MB above the reserve, which is all that the download may write. The body is padded
    // to 3 GB, so it cannot fit.
    const SmallDisk disk(RESERVE + 8 * MEGABYTE);
    // Set before the play, so that the file of the download is made on the small disk.
    const auto temporaryFolder = setVariable("TMPDIR", disk.folder());

    play({.body = mediaBytes("programme-2500.mp4"), .paddedTo = 3ULL << 30});
    EXPECT_EQ(outcome(), "Play.Failed");
    // The stream still holds its file, so the disk shows where the download stopped.
    EXPECT_GE(disk.freeBytes(), RESERVE);
    // Less than 1 MB above the reserve is left, so the download used nearly all it was allowed and
    // did not give up early.
    EXPECT_LT(disk.freeBytes(), RESERVE + MEGABYTE);
    stream->close();
    // The demuxer lets go of the file on its own thread, and only then is the disk given back.
    EXPECT_TRUE(loop.waitFor([&] { return disk.freeBytes() > RESERVE + 7 * MEGABYTE; })) << disk.freeBytes();
}

TEST_F(ProgressiveFile, PicturesThatABusyLoopMissesAreDroppedAndCounted)
{
    // A long buffer time puts many pictures in the queue before playback begins, so there is
    // something to miss during the sleep.
    stream->setBufferTime(10);
    play({.body = remuxed({"-an", "-f", "mp4"})});
    ASSERT_TRUE(loop.waitFor([&] { return frameNumber() > 0; }));
    // Blocks the loop for 15 pictures' time while the media goes on falling due.
    std::this_thread::sleep_for(600ms);
    // Playback must catch up to within two pictures of the playhead, not run on late by the length
    // of the sleep.
    EXPECT_TRUE(loop.waitFor([&] { return frameNumber() > 15 && frameNumber() >= stream->time() * 25 - 2; }));
    // The pictures that the queue held when they fell due are dropped; later ones may show as the decoder catches up.
    const double dropped = stream->info().droppedFrames;
    EXPECT_GE(dropped, 2);
    stream->close();
    // Closing discards what is still queued. Those pictures were not missed, so they must not be
    // added, and the count must outlast the close.
    EXPECT_EQ(stream->info().droppedFrames, dropped);
}

} // namespace
