/*
 * Drives the player in a host window and judges what it draws over the picture, such as posters,
 * the play button, the spinner, subtitles and error panels, by the colours and boxes of pixels in
 * screenshots. Most tests run once per display: launch() starts the host, calls to the player and
 * clicks change its state, and see() waits until a screenshot meets a condition and saves it.
 * Events and logged requests confirm what the pixels cannot show. Lengths in pixels are multiplied
 * by scale(), so one figure serves each density.
 */
#include "runtime/base/Text.h"
#include "support/LoopbackListener.h"
#include "support/TestServer.h"
#include "support/VantorHost.h"

#include <gmock/gmock.h>

#include <atomic>
#include <fstream>

namespace support {
namespace {

using runtime::Point;
using runtime::Rectangle;
using runtime::Value;

constexpr std::uint32_t PLAYER_COLOUR = 0xF54897;
constexpr std::uint32_t PANEL_GREY = 0x282828;
constexpr std::uint32_t YELLOW = 0xFFFF00;
constexpr std::uint32_t CYAN = 0x00FFFF;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr int FRAME_RATE = 25;

// The name, such as 720p_264dpi, goes into test names and screenshot files. It leaves out the
// width, so two displays must differ in height or density.
struct Display {
    runtime::PixelSize size;
    int dpi;

    std::string name() const { return std::to_string(size.height) + "p_" + std::to_string(dpi) + "dpi"; }
};

/// The box around the pixels whose colour passes.
Rectangle boundsWhere(const std::function<bool(std::uint32_t)>& passes, const Screenshot& shot)
{
    return shot.boundsWhere({0, 0, double(shot.size().width), double(shot.size().height)}, passes);
}

Rectangle boundsOf(std::uint32_t colour, const Screenshot& shot)
{
    return boundsWhere([=](std::uint32_t pixel) { return pixel == colour; }, shot);
}

// Finds the player's colour even where it is blended with black: F54897 has red 245 against green
// 72, and at half strength 122 still beats 36 + 40. White and greys fail, as their red and green
// are equal.
bool isReddish(std::uint32_t pixel)
{
    return pixel >> 16 > (pixel >> 8 & 0xFF) + 40;
}

bool has(std::uint32_t colour, const Screenshot& shot)
{
    return !boundsOf(colour, shot).empty();
}

/// Which of the origin's posters shows at that share of the width; empty for a grey.
std::string_view posterAt(double share, const Screenshot& shot)
{
    const auto pixel = shot.pixel(static_cast<int>(share * shot.size().width), shot.size().height * 55 / 100);
    const auto red = pixel >> 16, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
    // A channel has to lead both others by more than 20, so the mixture halfway through a fade,
    // say (120, 110, 40), counts as no poster.
    if (red > green + 20 && red > blue + 20)
        return "red";
    if (green > red + 20 && green > blue + 20)
        return "green";
    return blue > red + 20 && blue > green + 20 ? "blue" : "";
}

// Gives each test a host on one display. The host is optional because a test may choose its
// parameters first, so launch() has to come before any other method that uses it.
struct HostedOverlays : testing::TestWithParam<Display> {
    void launch(const Value& parameters = Value::record())
    {
        host.emplace(HostSetup{.parameters = parameters, .size = GetParam().size, .dpi = 1.0 * GetParam().dpi});
        host->call("setUIOptions", Value::record({{"colour", PLAYER_COLOUR}}));
    }

    /// Waits for the picture, and saves it for a person to look at.
    Screenshot see(std::string_view what, const std::function<bool(const Screenshot&)>& condition)
    {
        const auto shot = host->window().waitFor(condition);
        shot.save("overlays-" + GetParam().name() + "-" + std::string(what));
        return shot;
    }

    // The {recipe} stays in the address for the player to fill in with a size. Without an effect
    // the record is empty.
    void changePoster(const std::string& colour, VantorHost::Fields effect = {})
    {
        const auto url = host->origin().url("/posters/{recipe}/" + colour + ".jpg");
        host->call("setPoster", Value::record({{"url", url}, {"effect", Value::record(effect)}}));
    }

    void useSubtitles(const std::string& name)
    {
        const auto href = Value::record({{"url", host->origin().url("/subtitles/" + name + ".xml")}});
        host->call("setData", Value::record({{"name", "Vantor.subtitlesHref"}, {"data", href}}));
    }

    double waitForSecond(double second)
    {
        const auto reached = [=](const Value& update) { return update["currentTime"].toNumber() >= second; };
        return host->waitFor("timeupdate", reached)["currentTime"].toNumber();
    }

    Point middle() const { return {GetParam().size.width / 2.0, GetParam().size.height / 2.0}; }
    /// In a page, the player grows by half of what the screen's density does.
    double scale() const { return (1 + GetParam().dpi / 132.0) / 2; }

    std::optional<VantorHost> host;
};

TEST_P(HostedOverlays, ThePosterComesByRecipeChangesByEachEffectAndCarriesTheSlate)
{
    launch();
    host->callJson("setUIOptions", R"({"poster": {"effects": true}})");
    host->load("progressive");
    const auto first = see("poster", [](const auto& shot) { return posterAt(0.5, shot) == "blue"; });
    // The size asked for follows the window's width and not its density: both displays 1280 wide
    // get 1024x576.
    const std::string recipe = GetParam().size.width == 640 ? "640x360" : "1024x576";
    EXPECT_TRUE(eventually([&] { return host->requests("/posters/" + recipe + "/blue.jpg").size() == 1; }));

    // The four seconds leave time to catch the change halfway. The new poster enters from the
    // right, so the left edge is the last to turn red.
    changePoster("red", {{"type", "slide"}, {"time", 4}});
    see("slide", [](const auto& shot) { return posterAt(0.02, shot) == "blue" && posterAt(0.7, shot) == "red"; });
    host->window().waitFor([](const auto& shot) { return posterAt(0, shot) == "red"; });

    changePoster("green", {{"type", "fade"}, {"time", 4}});
    see("fade", [](const auto& shot) { return posterAt(0.5, shot).empty(); });
    host->window().waitFor([](const auto& shot) { return posterAt(0.5, shot) == "green"; });

    // The poster's one word has the rightmost white.
    const auto wordEnd = [&](const Screenshot& shot) {
        // Measured from the middle, the distance grows in step with a zoom about that point: an
        // end at 100 pixels has to get beyond 147. A pixel counts as white when each channel is at
        // least 192.
        return boundsWhere([](std::uint32_t pixel) { return (pixel & 0xC0C0C0) == 0xC0C0C0; }, shot).right()
            - middle().x;
    };
    changePoster("red", {{"type", "zoom"}});
    see("zoom", [&](const auto& shot) { return wordEnd(shot) > 1.47 * wordEnd(first); });
    changePoster("blue");
    // No pixel may differ from the first shot, so nothing of the zoom is left behind.
    host->window().waitFor([&](const auto& shot) { return shot.changesSince(first).empty(); });

    changePoster("missing");
    EXPECT_TRUE(eventually([&] { return host->requests("missing.jpg").size() == 4; }));

    changePoster("blue");
    host->callJson("ccInfo", R"({"casting": true, "state": "CONNECTING", "id": "Living room"})");
    host->call("play");
    host->callJson("ccInfo", R"({"casting": true, "state": "PLAYING", "id": "Living room", "currentTime": 5})");
    host->catchUp();
    // The poster has to be dimmed but still there: at a tenth of the width no channel leads by
    // more than 20, while in the corner blue still beats red.
    see("casting", [&](const auto& shot) {
        return posterAt(0.1, shot).empty() && has(0xB2B2B2, shot) && shot.pixel(9, 9) % 256 > shot.pixel(9, 9) >> 16;
    });
    host->window().click(middle());
    host->waitFor("ccPause");
}

TEST_P(HostedOverlays, ThePlayButtonStartsPlaybackAndALongWaitBringsTheSpinner)
{
    launch();
    host->load("sync-progressive");
    host->window().waitFor([](const auto& shot) { return posterAt(0.5, shot) == "blue"; });
    host->window().moveTo(middle());
    // At 264 dpi the scale is 1.5, so the button is 120 pixels square and starts at 600 of 720.
    // The exact match also rules out the player's colour anywhere else.
    const Rectangle button{0, GetParam().size.height - 80 * scale(), 80 * scale(), 80 * scale()};
    see("play-button", [&](const auto& shot) { return boundsOf(PLAYER_COLOUR, shot) == button; });
    host->window().click(middle());
    host->waitFor("userPlay");
    host->waitFor("playing");

    // Takes the request and never answers, so the player is left waiting for its playlist.
    const LoopbackListener silentServer([](int socket) {
        for (;;)
            receiveSome(socket, 1024);
    });
    const auto trustedServer = runtime::replaceFirst(silentServer.server(), "127.0.0.1", "www.ordwyn.localhost");
    const auto began = std::chrono::steady_clock::now();
    host->call("setPlaylistOptions", Value::record({{"playlistUrl", "http://" + trustedServer + "/playlist.xml"}}));
    const Rectangle ring{middle().x - 30 * scale(), middle().y - 30 * scale(), 60 * scale(), 60 * scale()};
    // The spinner need not fill its ring in every shot, so more than half the width is enough. All
    // reddish pixels must lie within the ring, with one pixel to spare for soft edges.
    see("spinner", [&](const auto& shot) {
        const auto ink = boundsWhere(isReddish, shot);
        return ink.width > ring.width / 2 && ink.intersected(ring.grown(1)) == ink;
    });
    EXPECT_GE(std::chrono::steady_clock::now() - began, 750ms);
}

TEST_P(HostedOverlays, SubtitlesComeAndGoInTheirColoursAndDirection)
{
    launch();
    host->callJson("setUIOptions", R"({"subtitles": {"defaultOn": true}, "controls": {"always": true}})");
    host->load("sync-progressive", {{"autoPlay", true}});
    // At each whole second this clip flashes white, so the seeks land between. The subtitles follow the new time at
    // once, and the picture comes when it has been decoded from its keyframe: a shot waits for both.
    const auto seekTo = [&](double second) {
        host->call("currentTime", second);
        // Half frames are cut off: second 41.5 is 1037.5 frames, so the shot has to show frame
        // 1037.
        const int frame = static_cast<int>(second * FRAME_RATE);
        host->window().waitFor([=](const auto& shot) { return shot.frameNumber() == frame; });
    };

    const auto dialogue = see("subtitles", [](const auto& shot) { return has(YELLOW, shot) && has(CYAN, shot); });
    EXPECT_LE(boundsOf(YELLOW, dialogue).bottom(), boundsOf(CYAN, dialogue).y);
    host->window().waitFor([](const auto& shot) { return has(GREEN, shot) && !has(YELLOW, shot); });
    waitForSecond(8);

    // A playing picture would run past the one frame that seekTo() waits for.
    host->call("pause");
    seekTo(41.5);
    host->window().waitFor([](const auto& shot) { return has(YELLOW, shot); });

    useSubtitles("right-to-left");
    seekTo(5.5);
    // The old file's line may still be on the screen and is cyan too, so the new one is told apart
    // by being at least a tenth narrower.
    see("right-to-left-dialogue", [&](const auto& shot) {
        return has(CYAN, shot) && boundsOf(CYAN, shot).width < 0.9 * boundsOf(CYAN, dialogue).width;
    });
    seekTo(1.5);
    const auto greeting = see("right-to-left", [](const auto& shot) { return has(YELLOW, shot) && !has(CYAN, shot); });
    EXPECT_LT(boundsOf(YELLOW, greeting).right(), middle().x) << "the closing mark belongs at the left";

    useSubtitles("nested");
    seekTo(2.5);
    const auto nested = see("nested", [](const auto& shot) { return has(YELLOW, shot) && has(CYAN, shot); });
    EXPECT_LT(boundsOf(YELLOW, nested).width, boundsOf(YELLOW, dialogue).width) << "no tags show";
    EXPECT_LE(boundsOf(YELLOW, nested).bottom(), boundsOf(CYAN, nested).y);

    useSubtitles("missing");
    host->waitFor("error", [](const Value& error) { return error["code"] == Value(7500); });
    const auto line = boundsOf(CYAN, dialogue);
    // The message is looked for in the band where the cyan line stood, against the colour at the
    // band's left edge. The upper limit keeps a longer line from passing for it.
    const auto failure = see("subtitles-failure", [&](const auto& shot) {
        const auto ink =
            shot.inkBounds({0, line.y, 2 * middle().x, line.height}, shot.pixel(0, static_cast<int>(line.y)));
        return ink.width > 190 * scale() && ink.width < 240 * scale();
    });
    // The large panel is 460 wide at scale 1, so it would reach 230 to the left of the middle and
    // cover this point. Missing subtitles must not bring it up.
    EXPECT_NE(failure.pixel(static_cast<int>(middle().x) - 200, static_cast<int>(middle().y)), PANEL_GREY);
}

TEST_P(HostedOverlays, TryingAgainAfterEveryCdnHasFailedResumesWhereItStopped)
{
    // The address is a launch parameter, and the host's own origin is there only after the launch,
    // so another origin serves the translation.
    const Origin translations;
    const auto welsh = translations.url("/dorvak/translations/vantor/{lang}.xml");
    launch(Value::record({{"lang", "cy"}, {"localePath", welsh}}));
    host->load("rtmp", {{"autoPlay", true}, {"startTime", 20}});
    waitForSecond(22);
    // The secondary goes first, so that the primary's end leaves nothing to fail over to.
    for (const auto cdn : {Origin::Cdn::Secondary, Origin::Cdn::Primary})
        host->origin().kill(cdn);
    host->waitFor("error", [](const Value& error) { return error["code"] == Value(3024); });
    double stoppedAt = 0;
    for (const auto& [type, data] : host->events()) {
        // Each update overwrites the one before, which leaves the last position reported before
        // the panel.
        if (type == "timeupdate")
            stoppedAt = data["currentTime"].toNumber();
    }

    const auto panel = boundsOf(PANEL_GREY, see("error", [&](const auto& shot) {
        return boundsOf(PANEL_GREY, shot).width == 460 * scale() && shot.pixel(0, 0) == 0;
    }));
    // The server has to be back before the click, or the new attempt would fail like the last.
    host->origin().restart(Origin::Cdn::Primary);
    host->window().click({middle().x, panel.bottom() - 48 * scale()});
    host->waitFor("playing");

    // Playback starts at a keyframe, and those are two seconds apart.
    EXPECT_GE(stoppedAt, 22);
    // Up to two seconds back to the keyframe, and half a second for the update to arrive. The 0.1
    // passes over updates that still stand at zero.
    EXPECT_NEAR(waitForSecond(0.1), stoppedAt, 2.5);
}

TEST(HostedErrorPanel, TryingAgainAfterTooLittleBandwidthPlaysFromTheStart)
{
    VantorHost host;
    // 30,000 bytes a second are 240 kbit/s, too few for the 400 kbit/s rung that playback starts
    // on. It is atomic because the server's handler reads it while the test changes it.
    std::atomic<std::size_t> bytesPerSecond = 30'000;
    // Declared after the host and the rate, which its handler refers to, so that it is destroyed
    // before them.
    TestServer cdn;
    cdn.handle("/*", [&](const TestServer::Request& request) {
        std::ifstream file(host.origin().mediaFolder() + request.target.substr(0, request.target.find('?')));
        return TestServer::Reply{.status = file ? 200 : 404,
            .body = std::string(std::istreambuf_iterator(file), {}),
            .bytesPerSecond = bytesPerSecond};
    });
    const auto item = Value::record({{"href", cdn.trustedUrl("/programme-hds/index.f4m")}});
    host.call("setPlaylistObject",
        Value::record({{"playlist", Value::record({{"items", Value::list({item})}})},
            {"options", Value::record({{"autoPlay", true}, {"startTime", 20}, {"startingQuality", 400}})}}));
    host.waitFor("playing");
    host.waitFor("error", [](const Value& error) { return error["code"] == Value(4038); });

    const auto shot = host.window().waitFor([](const auto& each) { return boundsOf(PANEL_GREY, each).width == 460; });
    shot.save("overlays-bandwidth");
    // Zero lifts the limit for the requests that follow the click.
    bytesPerSecond = 0;
    host.window().click({320, boundsOf(PANEL_GREY, shot).bottom() - 48});
    host.waitFor("playing");
    const auto moves = [](const Value& update) { return update["currentTime"].toNumber() > 0; };
    // A player that resumed would be at 20 or later, where this programme was started, so a
    // position below 10 shows a fresh start.
    EXPECT_LT(host.waitFor("timeupdate", moves)["currentTime"].toNumber(), 10);
}

// The scales are 1, 1 and 1.5: the second display changes the size alone, and the third the
// density alone.
INSTANTIATE_TEST_SUITE_P(Displays, HostedOverlays,
    testing::Values(Display{{640, 360}, 132}, Display{{1280, 720}, 132}, Display{{1280, 720}, 264}),
    [](const auto& test) { return test.param.name(); });

} // namespace
} // namespace support
