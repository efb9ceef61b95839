#include "end_to_end/fixtures/NamespacedLink.h"
#include "end_to_end/fixtures/PictureFollower.h"
#include "end_to_end/fixtures/TryAgain.h"
#include "end_to_end/fixtures/WindowReader.h"
#include "runtime/base/Text.h"
#include "support/Desktop.h"
#include "support/ScreenReaderClient.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <thread>

namespace support {
namespace {

using namespace testing;

/// 13 times what the programme's rungs need together: faster than the media, slower than loopback.
constexpr int CAPPED_RATE = 500'000;
constexpr runtime::Milliseconds DELAY = 20ms;
constexpr double PROGRAMME_S = 60;
constexpr double FAULT_SECOND = 5;
/// A keyframe's distance, and a little for a position that is read four times a second.
constexpr double FURTHEST_BACK_S = 3;
/// The menu bar hides the number for a while after a wait.
constexpr double FURTHEST_FORWARD_S = 12;
/// How long a live channel is watched once it is back, and the longest that its picture may stand still meanwhile.
constexpr runtime::Milliseconds LIVE_HOLD = 40s;
constexpr runtime::Milliseconds LIVE_STILL = 5s;
/// How long after the line is mended a live channel's media may still be what the server held for the poor line, which
/// it thinned to keep up: TCP first waits out a retransmission timer that the loss has backed off to seconds, and the
/// server's socket holds up to 4 MB, 8 s at the line's rate.
constexpr double LIVE_RECOVERY_S = 12;
/// How long the picture may take to show what was made after that: the player plays out its buffer before it skips
/// ahead.
constexpr runtime::Milliseconds LIVE_CATCH_UP = 30s;
/// The titles of the panels that offer "Try again": every connection failed, too little bandwidth, and a network that
/// was given up on. After the last two it plays the programme from its start.
constexpr std::string_view RESUMING_PANEL = "This content doesn't seem to be working.";
constexpr std::string_view RESTARTING_PANELS[]{
    "Sorry, you don’t have enough bandwidth to play this right now.",
    "It appears your network is not available at this time.",
};

/// The app and the origin on either side of a link of their own, rate-capped and a little slow.
template <class Parameter>
class OverALink : public TestWithParam<Parameter> {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "Only root can make network namespaces.";
        _link.emplace(NamespacedLink::Shape{.rate = CAPPED_RATE, .delay = DELAY});
        _desktop.emplace(EnvironmentChanges{}, Desktop::Placement{_link->onTheAppSide(), _link->onTheOriginSide()});
    }

    int rtmpConnects()
    {
        const auto requests = _desktop->origin().requests();
        return int(std::ranges::count(requests, std::string("connect"), &OriginRequest::method));
    }

    std::optional<NamespacedLink> _link;
    std::optional<Desktop> _desktop;
};

/// Follows the clip's frame number along the top of the window, and the error panel. A live channel plays the
/// programme on a loop, so there seconds are counted on across each new round.
class Watch {
public:
    explicit Watch(const Desktop& desktop, bool loops = false)
        : _window(desktop.screen(), desktop.window())
        , _loops(loops)
    {
    }

    const WindowReader& window() const { return _window; }
    double furthest() const { return _furthest; }
    std::optional<runtime::Point> tryAgain() const { return _tryAgain; }

    /// Until the picture moves at that second or later, or the panel shows. False at the limit.
    bool until(double second, runtime::Milliseconds limit = PATIENCE)
    {
        return eventually(
            [&] {
                std::this_thread::sleep_for(50ms);
                _tryAgain = findTryAgain(_window);
                return _tryAgain || (follow() && _furthest >= second);
            },
            limit);
    }

    /// Forgets the furthest second, for a picture that may go back.
    void restart() { _furthest = 0; }
    /// The longest time that the picture stood still since the last call, up to its last step.
    runtime::Milliseconds takeLongestStill() { return std::exchange(_longestStill, runtime::Milliseconds(0)); }

private:
    bool follow()
    {
        auto second = _picture.follow(_window);
        if (!second)
            return false;
        // Live, the picture can only go forward, and a number that looks earlier is a later round.
        while (_loops && *second < _furthest - FURTHEST_BACK_S)
            *second += PROGRAMME_S;
        EXPECT_GE(*second, _furthest - FURTHEST_BACK_S) << "the picture went back";
        if (*second > _furthest) {
            const auto now = std::chrono::steady_clock::now();
            _longestStill = std::max(_longestStill, std::chrono::ceil<runtime::Milliseconds>(now - _movedAt));
            _movedAt = now;
        }
        _furthest = std::max(_furthest, *second);
        return true;
    }

    WindowReader _window;
    std::optional<runtime::Point> _tryAgain;
    const bool _loops;
    PictureFollower _picture;
    double _furthest = 0;
    std::chrono::steady_clock::time_point _movedAt = std::chrono::steady_clock::now();
    runtime::Milliseconds _longestStill{0};
};

/// The second that a live channel makes at this moment, on the count of a watch that shows `shownS` now. The channel's
/// pictures carry the seconds of the time of day, and its picture lags behind by less than a round.
double liveEdgeS(double shownS)
{
    const double timeOfDayS =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const double aheadS = std::fmod(timeOfDayS, PROGRAMME_S) - std::fmod(shownS, PROGRAMME_S);
    return shownS + std::fmod(aheadS + PROGRAMME_S, PROGRAMME_S);
}

/// A start at a position and a seek, which nginx drops when a burst fills its queue ahead of them.
class RtmpOnACappedLink : public OverALink<int> {
protected:
    /// On the seek bar of the app's panel.
    static runtime::Point onTrack(runtime::PixelSize window, double second)
    {
        const double margin = window.width / 64.0;
        const double width = std::min(window.width - 2 * margin, 1024.0);
        const double start = (window.width - width) / 2 + 16;
        return {std::ceil(start + (width - 32) * second / PROGRAMME_S), std::floor(window.height - margin - 66)};
    }
};

TEST_P(RtmpOnACappedLink, StartsAtAPositionAndSeeksOnItsFirstConnection)
{
    const auto app = _desktop->play("rtmp", "&startTime=17");
    Watch watch(*_desktop);
    ASSERT_TRUE(watch.until(17)) << app->errors();
    ASSERT_FALSE(watch.tryAgain()) << "the start failed";
    EXPECT_LT(watch.furthest(), 17 + 10);

    const auto target = onTrack(watch.window().size(), 40);
    _desktop->window().moveTo({target.x, target.y - 40});
    std::this_thread::sleep_for(1s);
    _desktop->window().click(target);
    watch.restart();
    // Sooner than the picture could play there from where it was.
    ASSERT_TRUE(watch.until(40 - FURTHEST_BACK_S, 12s)) << app->errors();
    ASSERT_FALSE(watch.tryAgain()) << "the seek failed";
    EXPECT_EQ(rtmpConnects(), 1);

    _desktop->window().close();
    EXPECT_EQ(app->waitForExit(), 0) << app->errors();
}

INSTANTIATE_TEST_SUITE_P(PlayerApp, RtmpOnACappedLink, Range(1, 11));

enum class Fault { Loss, NearCut, Cut };

struct Case {
    const char* name;
    const char* sample;
    Fault fault;
    bool live = false;
};

/// 30% each way for 30 s, 50% for 30 s, or nothing at all for 10 s, which TCP survives.
const Case CASES[]{
    {"RtmpLoss", "rtmp", Fault::Loss},
    {"RtmpNearCut", "rtmp", Fault::NearCut},
    {"RtmpCut", "rtmp", Fault::Cut},
    {"RtmpLiveLoss", "rtmp-live", Fault::Loss, true},
    {"RtmpLiveCut", "rtmp-live", Fault::Cut, true},
    {"AdaptiveLoss", "adaptive", Fault::Loss},
    {"AdaptiveNearCut", "adaptive", Fault::NearCut},
    {"AdaptiveCut", "adaptive", Fault::Cut},
    {"ProgressiveLoss", "progressive", Fault::Loss},
    {"ProgressiveNearCut", "progressive", Fault::NearCut},
    {"ProgressiveCut", "progressive", Fault::Cut},
};

/// Each plays on, recovers by itself, or plays on from where it stopped after one "Try again".
class LinkFaults : public OverALink<Case> {
protected:
    runtime::Milliseconds duration() const { return GetParam().fault == Fault::Cut ? 10s : 30s; }

    void SetUp() override
    {
        OverALink::SetUp();
        if (!IsSkipped())
            _reader.emplace(_desktop->screen());
    }

    std::unique_ptr<ChildProcess> play()
    {
        return _desktop->start(_desktop->origin().launchString(GetParam().sample), _reader->environment());
    }

    /// Whether the panel that shows is one whose "Try again" plays the programme again from its start. The panel is
    /// told by its title as a screen reader hears it. The player's report of the error would tell too, but it crosses
    /// the faulty line, where TCP may hold it back until long after the line is mended, or lose it.
    bool panelRestarts()
    {
        std::optional<bool> restarts;
        EXPECT_TRUE(eventually([&] {
            const auto nodes = _reader->nodes();
            const auto shows = [&](std::string_view title) {
                return std::ranges::any_of(nodes,
                    [&](const std::string& node) { return node.starts_with("label|" + std::string(title) + "|"); });
            };
            if (shows(RESUMING_PANEL))
                restarts = false;
            else if (std::ranges::any_of(RESTARTING_PANELS, shows))
                restarts = true;
            return restarts.has_value();
        })) << "no panel's title among\n"
            << runtime::join(_reader->nodes(), "\n");
        return restarts.value_or(false);
    }

    using TimePoint = std::chrono::time_point<std::chrono::steady_clock, runtime::Milliseconds>;

    static runtime::Milliseconds untilThen(TimePoint then)
    {
        return std::chrono::ceil<runtime::Milliseconds>(then - std::chrono::steady_clock::now());
    }

    /// Watches the picture for as long as the fault lasts.
    void inflict(Watch& watch)
    {
        const auto end = std::chrono::steady_clock::now() + duration();
        if (GetParam().fault == Fault::Cut)
            _link->cut();
        else
            _link->lose(GetParam().fault == Fault::Loss ? 30 : 50);
        while (std::chrono::steady_clock::now() < end && !watch.tryAgain())
            watch.until(INFINITY, untilThen(end));
        std::this_thread::sleep_until(end);
        _link->mend();
    }

    std::optional<ScreenReaderClient> _reader;
};

TEST_P(LinkFaults, EndInPlayback)
{
    const bool live = GetParam().live;
    const auto app = play();
    Watch watch(*_desktop, live);
    // A live channel is joined wherever it is.
    ASSERT_TRUE(watch.until(0)) << app->errors();
    ASSERT_TRUE(watch.until(watch.furthest() + FAULT_SECOND)) << app->errors();
    ASSERT_FALSE(watch.tryAgain());

    const double faultAt = watch.furthest();
    inflict(watch);
    const double mendedAt = watch.furthest();
    const double recoveredS = live ? liveEdgeS(mendedAt) + LIVE_RECOVERY_S : INFINITY;
    const bool playedThrough = mendedAt - faultAt >= runtime::Seconds(duration()).count() - FURTHEST_BACK_S;
    std::string outcome = playedThrough ? "plays on" : "stalls, then recovers by itself";
    const double aheadS = live ? mendedAt + 5 : std::min(mendedAt + 5, PROGRAMME_S - 1);
    if (!watch.tryAgain()) {
        ASSERT_TRUE(watch.until(aheadS)) << app->errors();
    }
    if (watch.tryAgain()) {
        // Some panels play the programme again from its start; any other resumes it, or joins the live channel.
        const bool fromTheStart = !live && panelRestarts();
        outcome = fromTheStart ? "panel; \"Try again\" plays from the start" : "panel; \"Try again\" plays on";
        _desktop->window().click(*watch.tryAgain());
        ASSERT_TRUE(eventually([&] { return !findTryAgain(watch.window()); }));
        if (fromTheStart) {
            watch.restart();
            ASSERT_TRUE(watch.until(FAULT_SECOND)) << app->errors();
            EXPECT_LT(watch.furthest(), FURTHEST_FORWARD_S) << "it resumed rather than starting again";
        } else {
            ASSERT_TRUE(watch.until(aheadS)) << app->errors();
        }
        EXPECT_FALSE(watch.tryAgain()) << "\"Try again\" failed again";
        if (watch.tryAgain())
            outcome = "panel; \"Try again\" fails again";
    }
    std::string afterwards;
    if (live && !watch.tryAgain()) {
        // Until it shows what was made once the server had recovered, it may stand where the server thinned it.
        ASSERT_TRUE(watch.until(recoveredS, LIVE_CATCH_UP)) << app->errors();
        // From then on the player steps up to better rungs, each over a connection of its own, and the picture keeps
        // pace with the clock all the while.
        watch.takeLongestStill();
        ASSERT_TRUE(watch.until(watch.furthest() + runtime::Seconds(LIVE_HOLD).count(), LIVE_HOLD + LIVE_STILL))
            << app->errors();
        EXPECT_FALSE(watch.tryAgain()) << "the panel showed after the picture had come back";
        const auto longestStill = watch.takeLongestStill();
        EXPECT_LT(longestStill, LIVE_STILL) << "the picture froze after it had come back";
        afterwards = "; later it stands still for " + std::to_string(std::lround(longestStill.count())) + " ms at most";
    }
    std::cout << GetParam().name << ": " << outcome << ", from " << faultAt << " s to " << mendedAt
              << " s during the fault" << afterwards << "\n";

    _desktop->window().close();
    EXPECT_EQ(app->waitForExit(), 0) << app->errors();
}

INSTANTIATE_TEST_SUITE_P(
    PlayerApp, LinkFaults, ValuesIn(CASES), [](const auto& each) { return std::string(each.param.name); });

TEST(NamespacedLinks, TakeAllThatTheyMadeWithThem)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "Only root can make network namespaces.";
    // A link ends with the end of its input and then SIGTERM, a moment apart. A signal that came just as the shell
    // began to remove all used to cut the removal short, so each round leaves a slightly longer moment.
    for (int round = 0; round < 30; ++round) {
        std::string names;
        {
            ChildProcess link({NamespacedLink::script(), "0", "0"});
            names = link.readLine().value_or("");
            link.closeInput();
            // Shorter than a sleep can be.
            const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(2 * round);
            while (std::chrono::steady_clock::now() < end) {}
        }
        for (const auto& name : runtime::split(names, " "))
            ASSERT_FALSE(std::filesystem::exists(NamespacedLink::namespacePath(name)))
                << name << " is left behind, in round " << round;
    }
}

} // namespace
} // namespace support
