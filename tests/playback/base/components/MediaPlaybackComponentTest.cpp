/*
 * Drives playback components made by the media controller against scripted servers, and judges
 * them by the pixels on the stage, the events heard and the state of the streams. The tests go
 * through create, which builds a component for one supplier, or play, which also connects it and
 * runs the clock for a second. Both first discard the component before, so one test can go through
 * several. The owner listens from creation on, so the opening events are in its trace. The first
 * test instead checks which bitrates the validation profile leaves.
 */
#include "playback/base/components/MediaController.h"
#include "playback/base/components/MediaPlaybackComponentEvent.h"
#include "playback/fixtures/ControllerOwner.h"
#include "playback/fixtures/Media.h"
#include "playback/model/PlaylistOptions.h"
#include "playback/validation/ValidatedMediaContainerProvider.h"
#include "runtime/app/SystemFacts.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/VideoPlane.h"
#include "support/ScriptedAdaptive.h"
#include "support/ScriptedMedia.h"
#include "support/TestStage.h"

#include <gmock/gmock.h>

using namespace playback;
using namespace testing;
using runtime::Rectangle;

namespace {

const fixtures::SupplierSpec STREAM{"akamai"};
const fixtures::SupplierSpec PROGRESSIVE{.name = "http", .bitrates = {800}, .format = "plain"};
const fixtures::SupplierSpec ADAPTIVE{.name = "akamai", .format = "hds"};

class Components : public Test {
protected:
    // The server needs a clip to serve before a component connects; tests that want another shape
    // or length call serves again.
    Components() { media.server().serves(); }
    ~Components() override { discard(); }

    /// On the supplier's first connection, in a box of 1000 by 600 at (100, 50).
    void create(const fixtures::SupplierSpec& spec, bool live = false)
    {
        discard();
        const auto container = fixtures::container({.live = live, .suppliers = {spec}});
        // The container is given its current supplier and connection by hand, since no player is
        // there to choose them.
        supplier = container->currentSupplierData = container->supplierData.front();
        connection = supplier->currentSupplierConnection = supplier->supplierConnections.front();
        // The factory below is passed neither the container nor the options. The controller has
        // them from this call, which therefore comes first.
        mediaController->createValidationProfile(container, options);
        component = mediaController->createMediaPlaybackComponent(100, 50, 1000, 600, holder);
        stage->addChild(component);
        // Listening starts before playback, so that events raised during the first connection are
        // not missed.
        owner.listenTo(*component);
    }

    void play(const fixtures::SupplierSpec& spec, bool live = false)
    {
        create(spec, live);
        component->playSupplierConnection(connection, spec.name);
        clock.advance(1s);
    }

    void discard()
    {
        if (component)
            component->removeFromParent();
        // Also reached with no component, as on the first create of a test, so release has to
        // accept null.
        runtime::release(component);
    }

    /// What is lit on the screen, once the plane has come to rest.
    Rectangle picture()
    {
        clock.advance(200ms);
        return stage.inkBounds({0, 0, 1280, 720});
    }

    std::string validate(const fixtures::SupplierSpecs& specs)
    {
        // A container of its own keeps this apart from the component under test. The profile trims
        // the ladders in place, and what is left is returned as text.
        const auto container = fixtures::containerOn(specs);
        runtime::make<ValidatedMediaContainerProvider>(mediaController->createValidationProfile(container, options))
            ->validate(*container);
        return fixtures::ladders(container->supplierData);
    }

    support::VirtualTime clock;
    support::TestStage stage{clock};
    support::ScriptedMedia media;
    support::ScriptedAdaptive adaptive;
    fixtures::ControllerOwner owner;
    std::shared_ptr<runtime::VideoPlane> plane = stage->videoPlane();
    std::shared_ptr<runtime::Sprite> holder = stage.add<runtime::Sprite>();
    std::shared_ptr<PlaylistOptions> options = std::make_shared<PlaylistOptions>();
    std::shared_ptr<MediaController> mediaController = runtime::make<MediaController>();
    std::shared_ptr<SupplierData> supplier;
    std::shared_ptr<SupplierConnection> connection;
    std::shared_ptr<IMediaPlaybackComponent> component;
};

TEST_F(Components, TheProfileSuitsTheContainerAndTheOptions)
{
    // With default options the lowest and the highest of these four rates fall away, leaving 400
    // and 800.
    const std::vector<double> wide{100, 400, 800, 2500};
    EXPECT_EQ(validate({{"a", wide}}), "a 400 800");

    options->bitrateFloor = 500;
    options->bitrateCeiling = 3000;
    options->forceConnectionSupplier = "b";
    EXPECT_EQ(validate({{"a", wide}, {"b", wide}}), "b 800 2500");
    // A filter that would leave nothing is not applied: the sole supplier is not the forced b, and
    // 100 is below the floor of 500, yet the rung stays.
    EXPECT_EQ(validate({{"a", {100}}}), "a 100");
    // The forced supplier holds for audio as well, but 48 and 96 survive a floor of 500.
    EXPECT_EQ(
        validate({{.name = "a", .kind = "audio"}, {.name = "b", .bitrates = {48, 96}, .kind = "audio"}}), "b 48 96");
    // The limit cuts the 800 and 2500 of the earlier result to the lower one.
    options->limitQuality = 1;
    EXPECT_EQ(validate({{"b", wide}}), "b 800");

    // Null options give the same ladder as default ones, but the factory call that follows is
    // expected to return no component.
    options = nullptr;
    EXPECT_EQ(validate({{"a", wide}}), "a 400 800");
    EXPECT_FALSE(mediaController->createMediaPlaybackComponent(0, 0, 640, 360, holder));
}

TEST_F(Components, ThePictureStaysInItsBoxOnEverySurface)
{
    for (const bool onPlane : {false, true}) {
        SCOPED_TRACE(onPlane);
        options->enableStageVideo = onPlane;
        media.server().serves();
        play(STREAM);
        // A 16:9 picture as wide as the box is 1000 * 9 / 16 = 562.5 high, which lights 563 rows.
        // It sits at the top left of the box and is not centred.
        EXPECT_EQ(picture(), (Rectangle{100, 50, 1000, 563}));
        EXPECT_EQ(plane->source() != nullptr, onPlane);

        media.server().serves(support::Clip{.width = 480, .height = 360});
        component->playSupplierConnection(connection, "level3");
        clock.advance(1s);
        // The clip is 4:3, so now the height is the limit: 600 high and 800 wide.
        EXPECT_EQ(picture(), (Rectangle{100, 50, 800, 600}));
        // Playing again must replace the earlier video and connection, not add to them.
        EXPECT_EQ(holder->childCount(), 1);
        EXPECT_EQ(media.server().openConnections(), 1);

        // New metadata in mid-stream changes the shape at once, from 4:3 back to 16:9, without
        // another connection.
        media.server().sendMessage("onMetaData", {runtime::Value::record({{"width", 1280}, {"height", 720}})});
        EXPECT_EQ(picture(), (Rectangle{100, 50, 1000, 563}));
        component->setPosition(10, 20);
        component->setSize(320, 400);
        EXPECT_EQ(picture(), (Rectangle{10, 20, 320, 180}));

        discard();
        EXPECT_TRUE(picture().empty());
        EXPECT_EQ(holder->childCount(), 0);
        EXPECT_FALSE(plane->source());
    }
}

TEST_F(Components, TheNextFileTakesTheSameBoxAndAStretchedOneFillsIt)
{
    play(PROGRESSIVE);
    media.server().serves(support::Clip{.width = 360, .height = 360, .colour = 0xFF0000});
    // The square file fits the box at 600 by 600. The red pixel at (400, 300) lies inside it and
    // proves that the picture is the new file's and not a leftover.
    component->switchToSupplierConnection(connection->clone(), "http");
    clock.advance(1s);
    EXPECT_EQ(picture(), (Rectangle{100, 50, 600, 600}));
    EXPECT_EQ(stage.pixel(400, 300), 0xFF0000);

    // play builds a new component, and the square clip is still being served, so filling 1000 by
    // 600 can only come from stretching.
    options->maintainAspectRatio = false;
    play(PROGRESSIVE);
    EXPECT_EQ(picture(), (Rectangle{100, 50, 1000, 600}));
}

TEST_F(Components, ThePlaneIsNudgedOnAResizeAndMayComeAndGo)
{
    play(STREAM);
    component->setSize(640, 360);
    clock.advance(60ms);
    component->setPosition(0, 0);
    // For a short time after a resize the plane is one unit larger each way. That still holds
    // after 60 ms and is over after 100 ms, which is why picture waits 200 ms before it looks.
    EXPECT_EQ(plane->viewport(), (Rectangle{0, 0, 641, 361}));
    clock.advance(40ms);
    component->setPosition(0, 0);
    EXPECT_EQ(plane->viewport(), (Rectangle{0, 0, 640, 360}));

    // Losing the plane moves the video into the holder, and its return moves it back. The picture
    // must keep its place both times.
    for (const bool available : {false, true}) {
        stage->noteVideoPlaneAvailable(available);
        EXPECT_EQ(picture(), (Rectangle{0, 0, 640, 360}));
        EXPECT_EQ(plane->source() != nullptr, available);
        EXPECT_EQ(holder->bounds().empty(), available);
    }

    auto facts = runtime::SystemFacts::current();
    // On this architecture the plane is left unused although it is available, and the picture has
    // to appear all the same.
    facts.cpuArchitecture = "PowerPC";
    const runtime::Replacement<runtime::SystemFacts> replacement(facts);
    play(STREAM);
    EXPECT_FALSE(plane->source());
    EXPECT_FALSE(picture().empty());
}

TEST_F(Components, AStreamShowsFromItsStartAndObeysItsSettings)
{
    std::map<std::string, bool> visibleAt;
    owner.onHeard = [&](std::string_view line) {
        // emplace keeps the first value for a line, so the map holds the visibility at the first
        // time each event was heard. Until the video is in the holder there is nothing to record.
        if (holder->childCount() > 0)
            visibleAt.emplace(line, holder->childAt(0)->visible());
    };
    create(STREAM);
    EXPECT_EQ(component->playbackName(), "Normal");
    // Set before playing, so that the stream pauses at its very start. The volume is then set
    // during that pause and must hold from the first sound after resume.
    component->setPauseAt(runtime::Value::list({0}).asList());
    component->playSupplierConnection(connection, "akamai");
    clock.advance(1s);
    EXPECT_THAT(
        visibleAt, IsSupersetOf({Pair("connect_success", false), Pair("metaData", false), Pair("mediaStarted", true)}));
    EXPECT_TRUE(owner.heard("paused"));

    component->setVolume(0.25);
    component->resume();
    clock.advance(1s);
    EXPECT_THAT(media.audibleVolumes(), ElementsAre(0.25));

    options->loop = true;
    play(STREAM);
    clock.advance(70s);
    EXPECT_FALSE(owner.heard("mediaComplete"));
}

TEST_F(Components, AnMp3PlaysWithoutAPicture)
{
    // A width of 0 makes a clip without a picture. Two seconds of it end well within the five that
    // the clock is moved.
    media.server().serves(support::Clip{.durationS = 2, .width = 0});
    create({.name = "http", .bitrates = {128}, .format = "plain", .kind = "audio", .type = "audio/mpeg"});
    component->setAudio(true);
    component->playSupplierConnection(connection, "http");
    clock.advance(5s);

    EXPECT_THAT(owner.trace.lines(), IsSupersetOf({"connect_success", "metaData", "mediaStarted", "mediaComplete"}));
    EXPECT_EQ(holder->childCount(), 0);
}

TEST_F(Components, AResizeAnnouncesTheCapOfAStream)
{
    create(STREAM);
    // exchange hands out the old width and doubles the variable, so the rungs get 320, 640, 1280
    // and so on.
    for (double width = 320; const auto& rung : supplier->supplierConnections)
        rung->width = std::exchange(width, width * 2);
    std::vector<int> caps;
    component->addEventListener(MediaPlaybackComponentEvent::PORTAL_BITRATE_INDEX,
        owner.trace.listener([&](const MediaPlaybackComponentEvent& event) { caps.push_back(event.data()); }));

    component->playSupplierConnection(connection, "akamai");
    // 700 is nearest to 640, the rung at index 1; NaN announces nothing; 1920 is beyond the widest
    // and gives index 2.
    for (const double width : {700.0, runtime::NaN, 1920.0})
        component->setSize(width, 400);
    EXPECT_THAT(caps, ElementsAre(1, 2));
}

TEST_F(Components, AnAdaptiveStreamIsPlacedCappedAndStartedOnTheRightRung)
{
    mediaController->throttlingState = "paused";
    options->startingQuality = 100;
    options->enableBitrateSwitching = false;
    play(ADAPTIVE);
    EXPECT_EQ(component->playbackName(), "HDS");
    EXPECT_THAT(owner.trace.take(), ElementsAre("connectionAttempted", "connect_success", "metaData", "mediaStarted"));
    // Unlike the other formats this one is centred: the box has 600 - 563 = 37 rows to spare, and
    // half of them, cut to 18, moves the top from 50 to 68.
    EXPECT_EQ(component->stageBounds(), (Rectangle{100, 68, 1000, 563}));
    // The starting quality asks for the top, but the cap for this width stops it at index 1.
    EXPECT_EQ(adaptive.stream().currentIndex(), 1);
    // FieldsAre matches members in the order of their declaration, so adding or moving a member of
    // the settings breaks this line.
    EXPECT_THAT(adaptive.stream().settings(), FieldsAre(_, _, _, false, 1, true));

    component->setSize(1280, 720);
    EXPECT_EQ(adaptive.stream().settings().maxAllowedIndex, 2);

    // These options change while the component lives and must shape the next stream: it starts on
    // index 0, and the ceiling brings the cap down from 2 to 1 although the width is still 1280.
    options->preferredStartingHDSBitrate = 500;
    options->bitrateCeiling = 1000;
    options->maintainAspectRatio = false;
    component->setSize(1280, 300);
    component->switchToSupplierConnection(connection, "akamai");
    clock.advance(1s);
    EXPECT_TRUE(adaptive.streams().front()->closed());
    EXPECT_EQ(component->childCount(), 1);
    EXPECT_EQ(component->stageBounds(), (Rectangle{100, 50, 1280, 300}));
    EXPECT_EQ(adaptive.stream().currentIndex(), 0);
    EXPECT_EQ(adaptive.stream().settings().maxAllowedIndex, 1);

    component->destroy();
    EXPECT_TRUE(adaptive.stream().closed());
    EXPECT_EQ(component->childCount(), 0);
}

TEST_F(Components, TheEventsOfALiveAdaptiveStreamArePassedOn)
{
    adaptive.serve(support::AdaptiveProgramme::dvr());
    play(ADAPTIVE, true);
    // Drops the opening events, so that the list below holds just what the next four calls cause.
    owner.trace.take();
    adaptive.stream().stallLive();
    adaptive.stream().resumeLive();
    component->seekTo(300);
    component->snapToLive();
    EXPECT_THAT(owner.trace.take(),
        ElementsAre("bufferEmpty", "liveStall", "liveResume", "bufferFull", "notLive", "snappedToLive"));

    clock.advance(2s);
    EXPECT_TRUE(owner.info.has("bufferLength"));
    adaptive.stream().fail(runtime::MediaError::StreamNotFound);
    EXPECT_TRUE(owner.heard("error 4025"));
}

TEST_F(Components, MayBeDiscardedInsideAnyEvent)
{
    // Clips of one second run to their end within the time given below, so the closing events get
    // their turn as the fatal one too.
    media.server().serves(support::Clip{.durationS = 1});
    adaptive.serve(support::AdaptiveProgramme::onDemand(1));
    for (const auto& spec : {STREAM, PROGRESSIVE, ADAPTIVE}) {
        // Each round discards the component one event later than the round before. With five
        // events, rounds 1 to 5 discard at events 1 to 5, round 6 hears five and discards nothing,
        // and the loop ends because 5 is less than 6.
        for (int fatal = 1, heard = 1; heard >= fatal - 1; ++fatal) {
            heard = 0;
            owner.onHeard = [&](std::string_view) {
                if (++heard == fatal)
                    discard();
            };
            play(spec);
            clock.advance(2s);
            // The count passes fatal if an event is still raised during or after the discard.
            EXPECT_LE(heard, fatal) << spec.format;
        }
    }
}

} // namespace
