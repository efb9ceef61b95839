#include "end_to_end/fixtures/FaultyLine.h"
#include "end_to_end/fixtures/PictureFollower.h"
#include "end_to_end/fixtures/TryAgain.h"
#include "end_to_end/fixtures/WindowReader.h"
#include "runtime/base/UriCoding.h"
#include "runtime/data/Files.h"
#include "runtime/data/Json.h"
#include "support/Desktop.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

namespace support {
namespace {

using namespace testing;
using Line = FaultyLine::State;

enum class Delivery { Rtmp, Adaptive, Progressive };
/// Where the programme's second supplier is.
enum class Backup { None, Elsewhere, OnTheSameLine };
/// An outage takes the line and the network's status file with it.
enum class Outage { None, UntilNoticed, UntilGivenUp };
/// A retry resumes, unless the player had given up on the network or the bandwidth.
enum class Outcome { PlaysOn, PanelAndRetry, PanelAndRestart };

struct Fault {
    const char* name;
    Delivery delivery;
    Line line;
    Backup backup;
    Outcome outcome;
    Outage outage = Outage::None;
};

using enum Delivery;
using enum Outcome;

/// A fault lasts until the panel shows, so the player has to notice each by itself. The longest come first.
const Fault FAULTS[]{
    {"RtmpLongOutage", Rtmp, Line::Dead, Backup::OnTheSameLine, PanelAndRestart, Outage::UntilGivenUp},
    {"AdaptiveLongOutage", Adaptive, Line::Dead, Backup::OnTheSameLine, PanelAndRestart, Outage::UntilGivenUp},
    {"AdaptiveStalls", Adaptive, Line::Silent, Backup::Elsewhere, PlaysOn},
    {"AdaptiveTrickles", Adaptive, Line::Trickling, Backup::None, PanelAndRetry},
    {"AdaptiveGarbage", Adaptive, Line::Noisy, Backup::Elsewhere, PlaysOn},
    {"AdaptiveKilled", Adaptive, Line::Dead, Backup::None, PanelAndRetry},
    {"AdaptiveOutage", Adaptive, Line::Dead, Backup::OnTheSameLine, PlaysOn, Outage::UntilNoticed},
    {"RtmpStalls", Rtmp, Line::Silent, Backup::Elsewhere, PlaysOn},
    {"RtmpTrickles", Rtmp, Line::Trickling, Backup::None, PanelAndRetry},
    {"RtmpGarbage", Rtmp, Line::Noisy, Backup::Elsewhere, PlaysOn},
    {"RtmpKilled", Rtmp, Line::Dead, Backup::None, PanelAndRetry},
    {"RtmpOutage", Rtmp, Line::Dead, Backup::OnTheSameLine, PlaysOn, Outage::UntilNoticed},
    {"ProgressiveStalls", Progressive, Line::Silent, Backup::None, PanelAndRetry},
    {"ProgressiveTrickles", Progressive, Line::Trickling, Backup::Elsewhere, PlaysOn},
    {"ProgressiveGarbage", Progressive, Line::Noisy, Backup::None, PanelAndRetry},
    {"ProgressiveKilled", Progressive, Line::Dead, Backup::Elsewhere, PlaysOn},
    {"ProgressiveOutage", Progressive, Line::Dead, Backup::OnTheSameLine, PanelAndRetry, Outage::UntilGivenUp},
};

constexpr int RTMP_PORT = 1935;
constexpr double FAULT_SECOND = 5;
/// A keyframe's distance, and a little for a position that is reported four times a second.
constexpr double FURTHEST_BACK_S = 3;
/// The menu bar hides the number for a while after a wait.
constexpr double FURTHEST_FORWARD_S = 12;
/// The errors of the panel after a trickle: every connection has failed, or the bandwidth is too low.
constexpr std::string_view STREAM_BROKEN_OFF = "3024";
constexpr std::string_view TOO_LITTLE_BANDWIDTH = "4038";
/// The player gives up on an outage after a minute.
constexpr auto LONGEST_WAIT = PATIENCE + 60s;

class NetworkFaults : public TestWithParam<Fault> {
protected:
    NetworkFaults()
    {
        _documents.serve("/pickwell/*", {.body = selection()});
        _documents.handle("/dorvak/network_status.txt", [this](const auto&) {
            _failedProbes += _isOutage;
            _upProbes += !_isOutage;
            return _isOutage ? TestServer::Reply{.status = 503} : TestServer::Reply{.body = "status=up"};
        });

        const auto path = _desktop.origin().deploymentPath();
        const auto deployment = runtime::parseJson(runtime::readFile(path).value()).value();
        deployment["hosts"].set("networkStatus", _documents.trustedHost());
        EXPECT_TRUE(runtime::replaceFile(path, toJson(deployment)));
    }

    std::unique_ptr<ChildProcess> play() const
    {
        return _desktop.play("progressive", "&mediatorHost=" + runtime::encodeUriComponent(_documents.trustedHost()));
    }

    /// Gives a second that only a player which has recovered can reach.
    double beginFault()
    {
        _isFaulted = true;
        const double beyondTheBuffer = _line.secondsPassed() + 1;
        _isOutage = GetParam().outage != Outage::None;
        _line.setState(GetParam().line);
        return beyondTheBuffer;
    }

    void endFault()
    {
        _upProbes = 0;
        _line.setState(Line::Sound);
        _isOutage = false;
    }

    /// The watch of an RTMP stream goes on probing after it has given up, and until it hears that the network is
    /// back, a play is refused as one more time-out. The other deliveries' monitor stops when it gives up.
    bool playerHasSeenTheNetworkBack() const
    {
        return GetParam().delivery != Rtmp || GetParam().outage != Outage::UntilGivenUp
            || eventually([&] { return _upProbes > 0; });
    }

    /// A trickle breaks the stream off, unless it lets the fragment in flight through: that one has then taken so long
    /// that the player gives up on the bandwidth instead. Which of the two happens depends on how much of the fragment
    /// had come when the trickle began, so the error that the player reports for its panel decides.
    bool playerGaveUpOnTheBandwidth() const
    {
        if (GetParam().delivery != Adaptive || GetParam().line != Line::Trickling)
            return false;
        EXPECT_TRUE(eventually([&] {
            return _desktop.hasReportedError(STREAM_BROKEN_OFF) || _desktop.hasReportedError(TOO_LITTLE_BANDWIDTH);
        }));
        return _desktop.hasReportedError(TOO_LITTLE_BANDWIDTH);
    }

    /// Gives a second that is soon reached from the start.
    double expectRestart()
    {
        _furthest = 0;
        return FAULT_SECOND;
    }

    /// Follows the picture until it moves at that second, or the panel shows with its button.
    AssertionResult watchUntil(const WindowReader& window, double second)
    {
        const auto isOver = [&] {
            std::this_thread::sleep_for(50ms);
            if (GetParam().outage == Outage::UntilNoticed && _failedProbes >= 2)
                endFault();
            _tryAgain = findTryAgain(window);
            return _tryAgain || (followPicture(window) && _furthest >= second);
        };
        if (eventually(isOver, LONGEST_WAIT))
            return AssertionSuccess();
        _desktop.window().screenshot().save(std::string("fault-") + GetParam().name);
        return AssertionFailure() << "it stands at " << _furthest << " s, with no way to try again";
    }

    Desktop _desktop;
    std::optional<runtime::Point> _tryAgain;

private:
    bool followPicture(const WindowReader& window)
    {
        const auto second = _picture.follow(window);
        if (!second)
            return false;
        if (_isFaulted) {
            EXPECT_THAT(*second, AllOf(Ge(_furthest - FURTHEST_BACK_S), Le(_furthest + FURTHEST_FORWARD_S)));
        }
        _furthest = std::max(_furthest, *second);
        return true;
    }

    std::string serverAddress()
    {
        return GetParam().delivery == Rtmp ? _desktop.origin().address(Origin::Cdn::Primary) : "127.0.0.1";
    }

    int port() { return GetParam().delivery == Rtmp ? RTMP_PORT : _desktop.origin().httpPort(); }

    std::string connection(const std::string& priority, const std::string& address)
    {
        const auto start = "<connection supplier='cdn" + priority + "' priority='" + priority + "' ";
        if (GetParam().delivery == Rtmp)
            return start + "protocol='rtmp' server='" + address
                + "' application='ondemand' identifier='mp4:programme-400.mp4'/>";
        const auto media = "http://" + address + ":" + std::to_string(port()) + "/media/";
        if (GetParam().delivery == Progressive)
            return start + "protocol='http' transferFormat='plain' href='" + media + "programme-400.mp4'/>";

        // The lowest rung alone, as in the other deliveries.
        const auto manifest = "/" + priority + ".f4m";
        const auto rung = media + "programme-hds/stream0";
        _documents.serve(manifest,
            {.body = "<manifest><streamType>recorded</streamType>"
                     "<duration>60</duration><bootstrapInfo profile='named' id='b' url='"
                    + rung + ".abst'/><media bitrate='400' width='640' height='360' bootstrapInfoId='b' url='" + rung
                    + "'/></manifest>"});
        return start + "protocol='http' transferFormat='hds' href='" + _documents.url(manifest) + "'/>";
    }

    std::string selection()
    {
        const auto lineAddress = _desktop.origin().spareAddress();
        auto connections = connection("1", lineAddress);
        if (GetParam().backup != Backup::None)
            connections += connection("2", GetParam().backup == Backup::Elsewhere ? serverAddress() : lineAddress);
        return "<mediaSelection xmlns='http://ordwyn.localhost/2008/mp/mediaselection'>"
               "<media service='local' kind='video' type='video/mp4' encoding='h264' bitrate='400' width='640' "
               "height='360' duration='60'>"
            + connections + "</media></mediaSelection>";
    }

    std::atomic<bool> _isOutage = false;
    std::atomic<int> _failedProbes = 0;
    std::atomic<int> _upProbes = 0;
    TestServer _documents;
    FaultyLine _line{serverAddress(), _desktop.origin().spareAddress(), port()};
    bool _isFaulted = false;
    PictureFollower _picture;
    double _furthest = 0;
};

TEST_P(NetworkFaults, EndInPlayback)
{
    const auto app = play();
    const WindowReader window(_desktop.screen(), _desktop.window());
    ASSERT_TRUE(watchUntil(window, FAULT_SECOND)) << app->errors();
    ASSERT_FALSE(_tryAgain);

    double recovered = beginFault();
    if (GetParam().outcome != PlaysOn) {
        ASSERT_TRUE(watchUntil(window, INFINITY)) << app->errors();
        endFault();
        if (GetParam().outcome == PanelAndRestart || playerGaveUpOnTheBandwidth())
            recovered = expectRestart();
        ASSERT_TRUE(playerHasSeenTheNetworkBack());
        _desktop.window().click(*_tryAgain);
        ASSERT_TRUE(eventually([&] { return !findTryAgain(window); }));
    }
    ASSERT_TRUE(watchUntil(window, recovered)) << app->errors();
    EXPECT_FALSE(_tryAgain) << app->errors();

    _desktop.window().close();
    EXPECT_EQ(app->waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerApp, NetworkFaults, ValuesIn(FAULTS), [](const auto& fault) { return fault.param.name; });

} // namespace
} // namespace support
