/*
 * Runs the whole player against simulated images and checks which poster is on screen through
 * resizes, state changes, failed loads, overlapping effects and casting. Each image has one flat
 * colour taken from the end of its address, so a single pixel tells which picture is showing, or
 * how far two are mixed. The fixture launches the player and loads a clip with a red poster; tests
 * then go through the player's outside calls and advance the clock, because loading and effects
 * take time.
 */
#include "player/overlays/HoldingImage.h"

#include "player/context/PlayerStateConstants.h"
#include "player/fixtures/WholePlayerTest.h"
#include "player/kit/Control.h"
#include "player/kit/TextEngineTextField.h"
#include "player/overlays/ChromecastSlate.h"
#include "player/overlays/HoldingImageMediator.h"
#include "runtime/base/Text.h"

namespace player {
namespace {

using runtime::Rectangle;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using State = PlayerStateConstants;

constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr std::uint32_t BLUE = 0x0000FF;

/// A GIF of 16 by 9 pixels in one colour, given as six hexadecimal digits.
std::string imageOf(const std::string& colour)
{
    // The colour must have exactly six digits, since a different length would shift all the bytes
    // after it.
    const auto halfOfThePixels = "80" + std::string(144, '0');
    return runtime::fromHex("47494638396110000900800000" + colour + "0000002c000000001000090000" + "0793"
        + halfOfThePixels + halfOfThePixels + "81003b")
        .value();
}

struct Poster : WholePlayerTest {
    Poster()
    {
        http.respond("http://images/", [](const runtime::HttpRequest& request) {
            return support::HttpAnswer{.body = imageOf(request.url.substr(request.url.size() - 6))};
        });
        // Needs an answer of its own: the responder above would take the last six characters,
        // in.xml, for a colour.
        http.answer("http://images/crossdomain.xml", {.body = "<cross-domain-policy/>"});
        launch();
        callJson("setUIOptions", R"({"poster": {"effects": true}, "cta": {"enabled": false}})");
        load({.posterUrl = "http://images/$recipe/ff0000"});
    }

    HoldingImageMediator& mediator() const
    {
        return dynamic_cast<HoldingImageMediator&>(
            *context()->componentRegistry().getComponent(HoldingImageMediator::COMPONENT_NAME));
    }
    bool shows() const { return mediator().observableSprite()->visible(); }
    // Gives the picture's full extent, including what is cut off at the poster's box; inkBounds
    // gives what is really seen.
    Rectangle drawnBox() const { return mediator().view()->childAt(2)->stageBounds(); }

    // The effect goes in as raw JSON, so the default is a JSON null, not a string.
    void change(const std::string& colour, const std::string& effect = "null")
    {
        callJson("setPoster", R"({"url": "http://images/)" + colour + R"(", "effect": )" + effect + "}");
    }

    /// What the front view's slate says, or "hidden".
    std::string slateText() const
    {
        const auto& slate = dynamic_cast<ChromecastSlate&>(*mediator().view()->childNamed(Control::CHROMECAST_SLATE));
        const auto line = [&](int index) { return dynamic_cast<TextEngineTextField&>(*slate.childAt(index)).text(); };
        return slate.visible() ? line(0) + "|" + line(1) + (slate.activeIcon() ? "|icon" : "") : "hidden";
    }
};

// A recipe is chosen from about 98 percent of its width: 98 percent of 320 is 313.6, so 313 misses
// it and 314 gets it. Below the smallest recipe the smallest is used. One of each placeholder form
// is filled in, and a repeated one stays.
TEST(PosterRecipe, IsTheLargestThatTheDisplayNearlyReaches)
{
    const std::pair<int, std::string_view> cases[]{{1, "192x108"}, {313, "192x108"}, {314, "320x180"}, {784, "768x432"},
        {1003, "976x549"}, {1004, "1024x576"}, {1881, "1376x774"}, {1882, "1920x1080"}, {2560, "1920x1080"}};
    for (const auto& [width, recipe] : cases)
        EXPECT_EQ(HoldingImageMediator::doChef("$recipe", width), recipe) << width;
    EXPECT_EQ(HoldingImageMediator::doChef("recipe/{recipe}/$recipe/$recipe", 640), "recipe/640x360/640x360/$recipe");
}

TEST_F(Poster, IsFetchedAgainForANewSizeAndCostsNothingAtRest)
{
    stage.resize({1024, 700});
    clock.advance(10s);

    EXPECT_THAT(http.urls("http://images/"),
        ElementsAre("http://images/crossdomain.xml", "http://images/640x360/ff0000", "http://images/crossdomain.xml",
            "http://images/1024x576/ff0000"));
    // A picture 576 high is centred in 700, which leaves 62 above. The region looked at ends at
    // 500, hence 438.
    EXPECT_EQ(stage.inkBounds({0, 0, 1024, 500}), (Rectangle{0, 62, 1024, 438}));
    EXPECT_TRUE(clock.idle());
}

// The rows form one sequence, because ERROR depends on what came before: it shows the poster after
// WAITING or LOADING_PLAYLIST, but not after PAUSED, when a picture had been playing.
TEST_F(Poster, ShowsWhileThereIsNoMovingPicture)
{
    const std::pair<std::string_view, bool> story[]{{State::WAITING, false}, {State::ERROR, true},
        {State::BLOCKED_BY_GUIDANCE, true}, {State::PLAYING, false}, {State::PAUSED, false}, {State::ERROR, false},
        {State::STOPPED, false}, {State::FULLY_STOPPED, true}, {State::LOADING_PLAYLIST, false}, {State::ERROR, true}};
    for (const auto& [state, visible] : story) {
        store().setData(ApplicationContext::PLAYER_STATE, std::string(state));
        EXPECT_EQ(shows(), visible) << state;
    }

    load({.clip = {.width = 0}, .kind = "audio"}, {{"autoPlay", true}});
    clock.advance(2s);
    ASSERT_EQ(state(), State::PLAYING);
    EXPECT_TRUE(shows());
    callJson("setUIOptions", R"({"poster": {"enabled": false}})");
    EXPECT_FALSE(shows());
}

// One request plus three retries make four, three of them within 700 ms. A new poster cancels the
// retries of the old, so b is asked for once.
TEST_F(Poster, IsTriedThreeTimesMoreAndOnlyOverHttp)
{
    call("setPoster", "http://missing/a");
    clock.advance(700ms);
    EXPECT_THAT(http.urls("http://missing/a"), SizeIs(3));
    clock.advance(5s);
    EXPECT_THAT(http.urls("http://missing/a"), SizeIs(4));
    EXPECT_EQ(stage.pixel(320, 100), 0);

    call("setPoster", "http://missing/b");
    clock.advance(100ms);
    call("setPoster", "file:///c");
    clock.advance(5s);
    EXPECT_THAT(http.urls("http://missing/b"), SizeIs(1));
    EXPECT_THAT(http.urls("file:"), IsEmpty());
}

// Halfway through, the edge between the pictures is near x = 320. The points 40 to either side
// tell which side the new one comes from and leave some slack for timing.
TEST_F(Poster, SlidesInFromEitherSideAndFades)
{
    change("00ff00", R"({"type": "slide", "leftToRight": true})");
    clock.advance(500ms);
    EXPECT_THAT((std::array{stage.pixel(280, 100), stage.pixel(360, 100)}), ElementsAre(GREEN, RED));
    clock.advance(1s);
    EXPECT_EQ(drawnBox(), (Rectangle{0, 0, 640, 360}));

    change("0000ff", R"({"type": "slide", "time": 2})");
    clock.advance(1s);
    EXPECT_THAT((std::array{stage.pixel(280, 100), stage.pixel(360, 100)}), ElementsAre(GREEN, BLUE));
    clock.advance(2s);

    change("ff0000", R"({"type": "fade"})");
    clock.advance(500ms);
    EXPECT_NEAR(stage.pixel(320, 100) >> 16, 128, 12);
    clock.advance(1s);
    EXPECT_EQ(stage.pixel(320, 100), RED);

    // An empty url inside the JSON leaves the poster alone, while a bare empty string takes it
    // down.
    callJson("setPoster", R"({"url": ""})");
    clock.advance(1s);
    EXPECT_EQ(stage.pixel(320, 100), RED);
    call("setPoster", "");
    clock.advance(1s);
    EXPECT_EQ(stage.pixel(320, 100), 0) << "the picture before the fade must not come back";
}

// In a stage 480 high the box starts at y = 60. Zooming by 1.5 about its centre (320, 240) gives
// 960 by 540 from (-160, -30), still cut to the box. The zoom survives a resize, and a change
// without effect ends it.
TEST_F(Poster, ZoomsAboutTheBoxsCentreUntilThePlainChangeThatFollows)
{
    stage.resize({640, 480});
    change("00ff00", R"({"type": "zoom"})");
    clock.advance(2s);
    EXPECT_EQ(drawnBox(), (Rectangle{-160, -30, 960, 540}));
    EXPECT_EQ(stage.inkBounds({0, 0, 640, 300}), (Rectangle{0, 60, 640, 240}));

    stage.resize({320, 180});
    clock.advance(1s);
    EXPECT_EQ(drawnBox(), (Rectangle{-80, -45, 480, 270}));

    change("0000ff");
    clock.advance(1s);
    EXPECT_EQ(drawnBox(), (Rectangle{0, 0, 320, 180}));
    EXPECT_EQ(stage.pixel(160, 20), BLUE);
}

// The second change comes 300 ms into the first effect, for all 16 pairs. The two points lie at
// opposite edges, where a leftover offset would show, and the plain red change gives each pair the
// same start.
TEST_F(Poster, EndsOnTheLastPictureHoweverTheChangesOverlap)
{
    const std::string effects[]{R"({"type": "fade"})", R"({"type": "slide"})", R"({"type": "zoom"})", "null"};
    for (const auto& first : effects) {
        for (const auto& second : effects) {
            change("00ff00", first);
            clock.advance(300ms);
            change("0000ff", second);
            clock.advance(2s);
            EXPECT_THAT((std::array{stage.pixel(0, 0), stage.pixel(639, 200)}), ElementsAre(BLUE, BLUE))
                << first << second;
            change("ff0000");
            clock.advance(1s);
        }
    }
}

// The fade starts 10 ms before the first effect is due to end. That ending must not remove the
// green picture now being faded from, so halfway both green and blue read about 128.
TEST_F(Poster, FadesEvenWhenTheEffectBeforeIsInItsLastFrame)
{
    for (const auto& first : {R"({"type": "slide"})", R"({"type": "zoom"})"}) {
        change("00ff00", first);
        clock.advance(990ms);
        change("0000ff", R"({"type": "fade"})");
        clock.advance(500ms);
        const auto middle = stage.pixel(320, 180);
        EXPECT_NEAR(middle >> 8 & 0xFF, 128, 12) << first;
        EXPECT_NEAR(middle & 0xFF, 128, 12) << first;
        clock.advance(1s);
        EXPECT_EQ(stage.pixel(320, 180), BLUE) << first;
        change("ff0000");
        clock.advance(1s);
    }
}

// The messages build on each other, yet an id left out is not remembered from the one before: the
// second line is then empty. The icon is there while choosing a device and while playing, not
// while connecting.
TEST_F(Poster, CarriesTheCastingSlate)
{
    const std::pair<std::string_view, std::string_view> story[]{
        {R"({"state": "ATTEMPTING_CAST", "id": "Lounge"})", "Select casting device...||icon"},
        {R"({"state": "CONNECTING"})", "Connecting to|"},
        {R"({"state": "CONNECTING", "id": "Lounge"})", "Connecting to| Lounge"},
        {R"({"state": "CONNECTING", "id": "Lounge", "casting": true})", "Casting to| Lounge"},
        {R"({"state": "PLAYING", "id": "Lounge", "casting": true})", "Casting to| Lounge|icon"},
    };
    for (const auto& [cast, text] : story) {
        callJson("ccInfo", cast);
        EXPECT_EQ(slateText(), text);
    }

    change("00ff00", R"({"type": "fade"})");
    // IDLE arrives between two poster changes with no time passing, so the slate must also be
    // hidden in the view that ends up in front.
    callJson("ccInfo", R"({"state": "IDLE"})");
    change("0000ff", R"({"type": "fade"})");
    EXPECT_EQ(slateText(), "hidden");
}

} // namespace
} // namespace player
