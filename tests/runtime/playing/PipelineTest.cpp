/*
 * Tests the pipeline from pushed packets to shown pictures and reported states. The timing tests
 * push packets without content on a virtual clock, so that only their time stamps matter and
 * results are exact. The others decode real pictures in real time, read the number drawn into each
 * one and account for those that were dropped. One test drives a TrackQueue directly, to see what
 * the decoder gives out before anything is chosen for display.
 */
#include "runtime/media/pipeline/Pipeline.h"

#include "runtime/base/ByteReader.h"
#include "runtime/base/Worker.h"
#include "runtime/display/PictureSource.h"
#include "runtime/media/pipeline/FlvTagReader.h"
#include "runtime/media/pipeline/TrackQueue.h"
#include "runtime/playing/ServedMedia.h"
#include "support/ChildProcess.h"
#include "support/RealTime.h"
#include "support/ScriptedMedia.h"
#include "support/TemporaryStorage.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"
#include "viewer/FrameNumber.h"

#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <ranges>

using namespace runtime;
using namespace support;
using testing::ElementsAre;

namespace {

// Notes each state with the playhead to one decimal, such as "full 10.0". The callbacks refer to
// the pipeline without owning it: it holds them itself, and a shared pointer in them would keep it
// alive for good.
std::shared_ptr<Pipeline> watchedPipeline(Trace& trace)
{
    const auto pipeline = make<Pipeline>();
    const auto note = [&](std::string what) {
        return Callback<>(trace.owner(),
            [&trace, what, &pipeline = *pipeline] { trace.add(what + " " + fixedText(pipeline.timeS(), 1)); });
    };
    pipeline->setVolume(0);
    pipeline->setNotifications(
        {.full = note("full"), .empty = note("empty"), .ended = note("ended"), .failed = note("failed")});
    return pipeline;
}

class PipelineTiming : public testing::Test {
protected:
    void push(Track track, double fromS, double toS)
    {
        // Adding 0.1 repeatedly drifts: ten steps from 0 give 0.9999999999999999, which is still
        // below 1. Stopping 0.01 short keeps that from becoming an eleventh packet.
        for (double timeS = fromS; timeS < toS - 0.01; timeS += 0.1)
            pipeline->push({track, std::make_shared<CodecConfig>(), {}, timeS, timeS, 0.1, true});
    }

    void pushBoth(double fromS, double toS)
    {
        // Alternates the tracks packet by packet, as a file would, so that neither runs ahead of
        // the other while pushing.
        for (double timeS = fromS; timeS < toS - 0.01; timeS += 0.1) {
            push(Track::Audio, timeS, timeS + 0.1);
            push(Track::Video, timeS, timeS + 0.1);
        }
    }

    VirtualTime clock;
    ScriptedMedia media;
    Trace trace;
    std::shared_ptr<Pipeline> pipeline = watchedPipeline(trace);
};

TEST_F(PipelineTiming, MovesUpToMediaThatBeginsLateAndJumpsOverHoles)
{
    // The playhead is put at 9 but media begins at 10, so "full" is to be noted at 10.0.
    pipeline->flush(9);
    pushBoth(10, 11);
    pushBoth(500, 501);
    // The playhead jumps from 11 to 500, so it never stands at 200, and 900 lies past the end at
    // 501. Both cues must be called all the same, the last one before the end is reported.
    pipeline->addCue(200, {trace.owner(), [&] { trace.add("cue in the hole"); }});
    pipeline->addCue(900, {trace.owner(), [&] { trace.add("cue beyond the end"); }});
    pipeline->endData();
    // Only media counts: one second on either side of the hole, not the 489 s between them.
    EXPECT_NEAR(pipeline->bufferLengthS(), 2, 0.001);
    clock.advance(2010ms);
    EXPECT_THAT(trace.lines(), ElementsAre("full 10.0", "cue in the hole", "cue beyond the end", "ended 501.0"));
}

TEST_F(PipelineTiming, BrokenTimeStampsMoveNothing)
{
    pushBoth(0, 1);
    // One packet far in the future, amid good ones. The packet after them has one time of 8000 and
    // the other, 1.95, in place. Playback must still end at 2.0 without a jump or a wait.
    push(Track::Video, 9000, 9000.1);
    pushBoth(1, 2);
    pipeline->push({Track::Video, std::make_shared<CodecConfig>(), {}, 8000, 1.95, 0.05, false});
    pipeline->endData();
    clock.advance(2010ms);
    EXPECT_THAT(trace.lines(), ElementsAre("full 0.0", "ended 2.0"));
}

TEST_F(PipelineTiming, WaitsForTheShorterTrackUnlessThatHasFallenFarBehind)
{
    pushBoth(0, 1);
    // Sound stops at 1 s and pictures at 2 s, so playback waits at 1.0 for sound. Once pictures
    // reach 10 s, sound is 9 s behind and no longer waited for. Playback resumes, and waits again
    // at 8.0, when only 2 s of pictures are left.
    push(Track::Video, 1, 2);
    clock.advance(5s);
    push(Track::Video, 2, 10);
    clock.advance(10s);
    EXPECT_THAT(trace.lines(), ElementsAre("full 0.0", "empty 1.0", "full 1.0", "empty 8.0"));
}

TEST_F(PipelineTiming, ReadsALocalSourceBeyondItsBufferTimeOnlyWhileFilling)
{
    // Tops both tracks up from where the buffer ends to untilS, then asks whether more is wanted.
    const auto wantsAt = [&](double untilS) {
        pushBoth(pipeline->bufferedUntilS(), untilS);
        return pipeline->wantsData();
    };
    pipeline->setSourceIsLocal(true);
    pipeline->setBufferTime(8);
    EXPECT_TRUE(wantsAt(7.5));
    EXPECT_FALSE(wantsAt(8.5));
    clock.advance(10ms);
    // With about 8.5 s buffered, raising the buffer time during playback does not start reading.
    // Three seconds later about 5.5 s are left, and it does.
    pipeline->setBufferTime(20);
    EXPECT_FALSE(pipeline->wantsData());
    clock.advance(3s);
    EXPECT_TRUE(pipeline->wantsData());

    pipeline->setSourceIsLocal(false);
    // A source that is not local is read on although about 27 s are buffered.
    EXPECT_TRUE(wantsAt(30));
    EXPECT_THAT(trace.lines(), ElementsAre("full 0.0"));
}

// Returns the audio and video packets of an FLV file up to the first tag at or after untilS. Tag
// times are decoding times, so a picture shown later than untilS can still be among them.
std::vector<Packet> flvPackets(std::string_view bytes, double untilS = INFINITE)
{
    constexpr int AUDIO_TAG = 8;
    constexpr int VIDEO_TAG = 9;
    std::vector<Packet> packets;
    ByteReader file(bytes);
    FlvTagReader tags;
    // The first 13 bytes are the 9-byte file header and the 4-byte size field before the first
    // tag. Each tag is followed by another such field, which the loop step skips.
    for (file.skip(13); !file.atEnd(); file.skip(4)) {
        const int type = file.u8();
        const auto size = file.u24();
        // Takes the lower 24 bits of the time in milliseconds. The 4 bytes skipped next are its
        // upper byte and the stream id, so times are right for up to about 4.6 hours.
        const double timeS = file.u24() / 1000.0;
        file.skip(4);
        const auto body = file.bytes(size);
        if (timeS >= untilS)
            break;
        const auto packet = type == AUDIO_TAG ? tags.readAudio(body, timeS)
            : type == VIDEO_TAG               ? tags.readVideo(body, timeS)
                                              : std::nullopt;
        // Tags of other types, such as metadata, and tags from which the reader makes no packet
        // are left out.
        if (packet)
            packets.push_back(*packet);
    }
    return packets;
}

void pushFlv(Pipeline& pipeline, const std::string& name, double untilS)
{
    for (const auto& packet : flvPackets(mediaBytes(name), untilS))
        pipeline.push(packet);
}

/// Two seconds of the programme's pictures, with B-frames, which the decoder gives out in another order than it takes
/// them. The encoder's choices depend on its threads, so one thread makes the same stream everywhere.
std::vector<Packet> reorderedPictures()
{
    const TemporaryStorage folder;
    EXPECT_TRUE(createFile(folder.pathOf("in.mp4"), mediaBytes("programme-400.mp4")));
    // At 25 pictures a second this gives the 50 pictures that the tests count. The folder is
    // deleted on return, so the result is read before that.
    ChildProcess::run({"ffmpeg", "-v", "error", "-i", folder.pathOf("in.mp4"), "-t", "2", "-an", "-c:v", "libx264",
        "-preset", "veryfast", "-bf", "3", "-crf", "20", "-g", "50", "-threads", "1", folder.pathOf("out.flv")});
    return flvPackets(readFile(folder.pathOf("out.flv")).value());
}

TEST(Pipeline, ShowsTheFirstPictureOfAReorderedStreamOnceItsKeyframeIsDecoded)
{
    const auto pictures = reorderedPictures();
    ASSERT_EQ(pictures.size(), 50);
    // The second packet must be shown after the third, or the stream is not reordered and the test
    // would prove nothing.
    ASSERT_GT(pictures[1].timeS, pictures[2].timeS);
    const struct {
        const char* name;
        double keyframeDelayS;
        int putBeforeTheKeyframe;
    } cases[] = {
        {"in order", 0, 0},
        // The two pictures after it are then to be shown before it, but the decoder gives them after it: too late.
        {"the keyframe's time after the next two", 0.1, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        RealTime loop;
        Trace trace;
        const auto pipeline = watchedPipeline(trace);
        std::vector<int> numbers;
        PictureView view;
        view.setSource(
            pipeline->pictures(), {trace.owner(), [&] { numbers.push_back(viewer::readFrameNumber(view.picture())); }});

        pipeline->setBufferTime(0);
        // Works on a copy, since both cases start from the same pictures. The keyframe is shown at
        // 0.08 s and pictures are 0.04 s apart, so a delay of 0.1 moves it to 0.18, past those at
        // 0.12 and 0.16.
        auto keyframe = pictures.front();
        // Decoded at its own time, it alone fills the buffer.
        keyframe.decodeTimeS = keyframe.timeS += each.keyframeDelayS;
        pipeline->push(keyframe);
        // Nothing but the keyframe has been pushed yet, so this shows that it does not wait for
        // later packets to be displayed.
        ASSERT_TRUE(loop.waitFor([&] { return !numbers.empty(); }, 10s));
        for (const auto& picture : pictures | std::views::drop(1))
            pipeline->push(picture);
        pipeline->endData();
        ASSERT_TRUE(loop.waitFor([&] { return pipeline->ended(); }));

        EXPECT_EQ(numbers.front(), 0);
        // Finds a neighbouring pair that does not rise. Reaching the end means that no picture was
        // repeated or shown out of order.
        EXPECT_EQ(std::ranges::adjacent_find(numbers, std::greater_equal()), numbers.end());
        EXPECT_GE(pipeline->info().droppedFrames, each.putBeforeTheKeyframe);
        EXPECT_EQ(numbers.size() + pipeline->info().droppedFrames, 50);
        // The callback uses view and numbers, so it is detached before they go out of scope.
        view.setSource(nullptr, {});
    }
}

/// Every picture that the decoder gives out, however early.
class GivenOut final : public TrackQueue {
public:
    using TrackQueue::TrackQueue;

    std::vector<Frame> take()
    {
        // The decoder's worker adds frames on another thread while the test takes them on its own.
        const std::lock_guard lock(_mutex);
        return std::exchange(_frames, {});
    }

private:
    // The worker never has to wait for the test to take frames, so it can run to the end of the
    // stream in one go.
    bool hasRoom() const override { return true; }

    // Keeps the frame whether or not it reaches the playhead. One from before the seek target
    // would thus come first in take(), where the test looks for it.
    bool accept(Frame frame) override
    {
        const bool reaches = frame.timeS > _playheadS - SAME_TIME_S;
        _frames.push_back(std::move(frame));
        return reaches;
    }

    void clearOutput() override { _frames.clear(); }

    std::vector<Frame> _frames;
};

// Whole milliseconds make times usable as map keys: 1.0399999 and 1.04 both become 1040.
long millisecondsOf(double timeS)
{
    return std::lround(timeS * 1000);
}

// Compares only 8-bit planar 4:2:0 frames of equal size. Any other format counts as different,
// even when both frames share it.
bool samePixels(const AVFrame& first, const AVFrame& second)
{
    if (first.format != AV_PIX_FMT_YUV420P || second.format != first.format || second.width != first.width
        || second.height != first.height)
        return false;
    for (int plane = 0; plane < 3; ++plane) {
        // The two colour planes have half the width and height: for 640x360 they are 320x180.
        const int shift = plane == 0 ? 0 : 1;
        for (int row = 0; row < first.height >> shift; ++row) {
            // Rows are compared one at a time over their visible width, because linesize may
            // include padding with arbitrary content and may differ between the two frames.
            if (std::memcmp(first.data[plane] + std::ptrdiff_t{row} * first.linesize[plane],
                    second.data[plane] + std::ptrdiff_t{row} * second.linesize[plane], first.width >> shift)
                != 0)
                return false;
        }
    }
    return true;
}

TEST(Pipeline, ASeeksRunUpGivesOutNothingBeforeItsTargetWhichLooksAsInAPlayFromTheStart)
{
    const auto pictures = reorderedPictures();
    std::map<long, Frame> played;
    Decoder decoder;
    for (const auto& picture : pictures) {
        for (auto& frame : decoder.decode(picture))
            played.emplace(millisecondsOf(frame.timeS), std::move(frame));
    }
    // The decoder holds back pictures while it sorts them. Without draining it, the last ones
    // would be lacking and the count below 50.
    for (auto& frame : decoder.drain())
        played.emplace(millisecondsOf(frame.timeS), std::move(frame));
    ASSERT_EQ(played.size(), 50);
    // In decoding order the pictures around 1.1 s are shown at 1.12, 1.04, 1.00 and 1.08 s, and only the first two of
    // these are referred to. The last three are shown at 2.04, 1.96 and 2.00 s.
    std::vector<long> order;
    for (const auto& picture : pictures)
        order.push_back(millisecondsOf(picture.timeS));
    // The cases below rest on this order. If an encoder chose another, the test stops here instead
    // of failing on pictures that mean something else.
    const auto around = std::ranges::find(order, 1120);
    ASSERT_GE(order.end() - around, 4);
    ASSERT_THAT(std::vector(around, around + 4), ElementsAre(1120, 1040, 1000, 1080));
    const struct {
        const char* name;
        double targetS;
        // The picture on screen at the target: for 1.10 that is the one from 1.08, since the next
        // begins at 1.12.
        double shownS;
    } cases[] = {
        {"the keyframe", 0.08, 0.08},
        {"a reordered picture that others refer to", 1.04, 1.04},
        {"one that refers to pictures that come before it and are shown after it", 1.00, 1.00},
        {"a picture that is decoded before those that are shown before it", 1.12, 1.12},
        {"between two pictures", 1.10, 1.08},
        {"the last picture, which the decoder gives out only as it drains", 2.04, 2.04},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        RealTime loop;
        const auto queue = std::make_shared<GivenOut>([] {});
        // Sets the playhead that accept() measures against. The packets still start at the very
        // first, so everything up to the target is run-up.
        queue->flush(each.targetS);
        for (const auto& picture : pictures)
            queue->push(picture);
        queue->endData();
        // Starts only when the packets and the end are queued, so the decoder can also drain. The
        // lambda shares ownership, so the queue lives as long as the worker uses it.
        const Worker worker("decoder", [queue](const std::stop_token& stop) { queue->work(stop); });

        std::vector<Frame> frames;
        // take() empties the queue, so the frames are gathered over several polls until the last
        // picture in showing order, at 2.04 s, has come.
        ASSERT_TRUE(loop.waitFor([&] {
            std::ranges::move(queue->take(), std::back_inserter(frames));
            return std::ranges::any_of(frames, [](const Frame& frame) { return millisecondsOf(frame.timeS) == 2040; });
        }));
        EXPECT_EQ(millisecondsOf(frames.front().timeS), millisecondsOf(each.shownS));
        // A run-up that skipped a picture which others refer to would give the right time but
        // damaged pixels. Comparing with the play from the start shows that.
        EXPECT_TRUE(samePixels(*frames.front().data, *played.at(millisecondsOf(each.shownS)).data));
    }
}

TEST(Pipeline, SplicesAnotherSizeInWithEveryPictureOnce)
{
    RealTime loop;
    Trace trace;
    const auto pipeline = watchedPipeline(trace);
    std::vector<int> numbers;
    PictureView view;
    const auto onPicture = [&] {
        const auto picture = view.picture();
        numbers.push_back(viewer::readFrameNumber(picture));
        // Numbers below 50 belong to the first two seconds and must come from the smaller file,
        // later ones from the larger. The second file is pushed from its beginning, so this also
        // catches any of its pictures from before the splice.
        EXPECT_EQ(picture.size.height, numbers.back() < 50 ? 360 : 540) << numbers.back();
    };
    view.setSource(pipeline->pictures(), {trace.owner(), onPicture});

    pipeline->flush(1);
    // Paused, the playhead stays at 1 s, so a splice there is refused and one at 2 s is accepted,
    // however slow the machine is.
    pipeline->setPaused(true);
    pushFlv(*pipeline, "programme-400.flv", 6);
    ASSERT_TRUE(loop.waitFor([&] { return !numbers.empty(); }));
    EXPECT_FALSE(pipeline->splice(1));
    ASSERT_TRUE(pipeline->splice(2));
    pushFlv(*pipeline, "programme-800.flv", 3);
    pipeline->endData();
    pipeline->setPaused(false);
    ASSERT_TRUE(loop.waitFor([&] { return pipeline->ended(); }));

    EXPECT_THAT(trace.lines(), ElementsAre("full 1.0", "ended 3.0"));
    // Picture 25 is the one at 1 s. Counted from there, a last number of 74 stands for 74 - 24 =
    // 50 pictures.
    EXPECT_EQ(numbers.front(), 25);
    EXPECT_EQ(std::ranges::adjacent_find(numbers, std::greater_equal()), numbers.end());
    // A busy machine may make pictures late, but each is accounted for.
    EXPECT_EQ(numbers.size() + pipeline->info().droppedFrames, numbers.back() - 24);
    EXPECT_GE(numbers.back(), 50);
    view.setSource(nullptr, {});
}

TEST(Pipeline, FailsOnACodecThatItLacks)
{
    RealTime loop;
    Trace trace;
    const auto pipeline = watchedPipeline(trace);
    // The low four bits of the first byte of an FLV video tag name the codec, here 4. The push
    // itself succeeds, and the failure arrives later as a notification.
    pipeline->push(FlvTagReader().readVideo(ByteWriter().u8(0x14).u64(0).take(), 0).value());
    ASSERT_TRUE(loop.waitFor([&] { return !trace.lines().empty(); }));
    EXPECT_THAT(trace.lines(), ElementsAre("failed 0.0"));
}

} // namespace
