#include "runtime/data/Files.h"
#include "support/TestServer.h"
#include "support/VantorHost.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

namespace support {
namespace {

using runtime::Value;
using testing::ElementsAre;

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t PANEL_GREY = 0x282828;

/// A subtitle from the first second to the last, from a server that does not stall.
std::string everlastingSubtitle()
{
    return "<tt xmlns='http://www.w3.org/ns/ttml' xmlns:tts='http://www.w3.org/ns/ttml#styling'><head><styling>"
           "<style xml:id='plain' tts:color='white'/></styling></head><body><div>"
           "<p begin='0s' end='100000s' style='plain'>A subtitle that never ends</p></div></body></tt>";
}

/// The adaptive programme, with subtitles on, in a player whose origin's HTTP server can be stopped and let go on.
class OriginStall : public testing::Test {
protected:
    OriginStall()
    {
        _subtitles.serve("/subtitles.xml", {.body = everlastingSubtitle()});
        host.callJson("setUIOptions", R"({"subtitles": {"defaultOn": true}})");
        host.call("setData",
            Value::record({{"name", "Vantor.subtitlesHref"},
                {"data", Value::record({{"url", _subtitles.trustedUrl("/subtitles.xml")}})}}));
        // From the top rung, so that there is one below to fall back on.
        host.load("adaptive", {{"autoPlay", true}, {"startingQuality", 100}});
        stoppedAt = host.waitFor("timeupdate",
                            [](const Value& time) { return time["currentTime"].toNumber() >= 4; })["currentTime"]
                        .toNumber();
    }

    ~OriginStall() override { letGo(); }

    /// As a debugger or an overloaded host would hold it: its sockets still take connections, and nothing answers.
    void stop() { kill(httpServer(), SIGSTOP); }
    void letGo() { kill(httpServer(), SIGCONT); }

    /// The codes of the errors so far, but the failed statistics reports that a stalled server brings.
    std::vector<int> errors()
    {
        std::vector<int> codes;
        for (const auto& [type, data] : host.events()) {
            if (type == "error" && data["code"] != Value(3026))
                codes.push_back(static_cast<int>(data["code"].toNumber()));
        }
        return codes;
    }

    /// Watches the screen until the condition holds, or for three minutes at most: whether a subtitle showed where the
    /// picture had gone.
    bool subtitleShowsOverNothing(const std::function<bool()>& until)
    {
        bool seen = false;
        for (const auto limit = std::chrono::steady_clock::now() + 3min;
            !until() && std::chrono::steady_clock::now() < limit;) {
            const auto shot = host.window().screenshot();
            const bool pictureGone = std::ranges::all_of(
                std::initializer_list<runtime::Point>{{10, 10}, {1270, 10}, {10, 300}, {1270, 300}, {400, 120}},
                [&](runtime::Point point) { return shot.pixel(int(point.x), int(point.y)) == 0; });
            const auto subtitle =
                shot.boundsWhere({0, 500, 1280, 220}, [](std::uint32_t pixel) { return pixel == WHITE; });
            if (pictureGone && subtitle.width > 50) {
                shot.save("stall-subtitle-over-nothing");
                seen = true;
            }
            std::this_thread::sleep_for(250ms);
        }
        return seen;
    }

    /// Wide enough for every rung.
    VantorHost host{{.size = {1280, 720}}};
    double stoppedAt = 0;

private:
    int httpServer()
    {
        const auto log = std::filesystem::path(host.origin().environment().at("ORDWYN_ORIGIN_LOG"));
        return std::stoi(runtime::readFile(log.parent_path() / "http.pid").value());
    }

    TestServer _subtitles;
};

TEST_F(OriginStall, PlaybackGoesOnOnceTheServerAnswersAgain)
{
    stop();
    std::this_thread::sleep_for(31s);
    letGo();

    host.waitFor("timeupdate", [&](const Value& time) { return time["currentTime"].toNumber() > stoppedAt + 20; });
    EXPECT_THAT(errors(), testing::IsEmpty());
}

TEST_F(OriginStall, AServerThatStaysSilentEndsInThePanelWithNoSubtitleOverNothing)
{
    stop();
    const auto lost = [&] { return std::ranges::count(errors(), 4025) > 0; };
    EXPECT_FALSE(subtitleShowsOverNothing(lost));
    ASSERT_TRUE(lost());
    const auto waitingSince = std::chrono::steady_clock::now();
    EXPECT_FALSE(subtitleShowsOverNothing([&] { return std::chrono::steady_clock::now() > waitingSince + 5s; }));

    // The player hears that the network is up, and this programme has no other server.
    letGo();
    host.waitFor("error", [](const Value& error) { return error["code"] == Value(3024); });
    EXPECT_THAT(errors(), ElementsAre(4040, 4025, 3008, 3024));
    host.window().waitFor([](const Screenshot& shot) { return shot.pixel(420, 360) == PANEL_GREY; });
}

} // namespace
} // namespace support
