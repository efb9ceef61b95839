/*
 * Runs the probe on a virtual clock against scripted HTTP answers and checks which of its two
 * events come out, and when. A test sets an answer, moves the clock on, then compares the
 * requested URLs and the traced events. Probing starts with the fixture, so times count from
 * there.
 */
#include "playback/bitrate/NetworkUpMonitor.h"

#include "support/ScriptedHttp.h"
#include "support/TestDeployment.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

using namespace playback;
using namespace testing;

namespace {

constexpr auto UP = NetworkStatusEvent::NETWORK_UP;
constexpr auto TIMEOUT = NetworkStatusEvent::NETWORK_DOWN_TIMEOUT;

class NetworkProbe : public Test {
protected:
    NetworkProbe() { trace.watch(*monitor, {UP, TIMEOUT}); }

    void answer(support::HttpAnswer answer) { http.answerPrefix("http://", std::move(answer)); }

    support::VirtualTime clock;
    support::TestDeployment deployment;
    support::ScriptedHttp http;
    support::Trace trace;
    std::shared_ptr<NetworkUpMonitor> monitor =
        runtime::make<NetworkUpMonitor>(std::make_shared<NetworkControllerSettings>());
};

TEST_F(NetworkProbe, TakesOnlyTheExactBodyForTheNetwork)
{
    // A trailing newline, a leading space, other letter case or a 503 with the right body all
    // count as no network. Each answer stays in force for two seconds, which is one probe.
    const support::HttpAnswer notUp[] = {support::HttpAnswer::unreachable(), {.body = "status=up\n"},
        {.body = " status=up"}, {.body = "STATUS=UP"}, {.body = "<html>Log in</html>"},
        {.status = 503, .body = "status=up"}};
    for (const auto& each : notUp) {
        answer(each);
        clock.advance(2s);
    }
    EXPECT_THAT(http.urls(), SizeIs(std::size(notUp)));
    EXPECT_THAT(trace.lines(), IsEmpty());

    answer({.body = "status=up"});
    clock.advance(30s);
    EXPECT_THAT(http.urls(), SizeIs(std::size(notUp) + 1));
    EXPECT_THAT(trace.lines(), ElementsAre(UP));
}

TEST_F(NetworkProbe, WaitsAfterEachAnswerAndGoesOnAfterTheTimeOut)
{
    answer({.status = 404, .delay = 500ms});
    clock.advance(5s);
    const std::string url = "http://www.ordwyn.localhost/dorvak/network_status.txt?cb=";
    // The probes leave at 2 s and 4.5 s, because the two-second wait counts from the answer, which
    // took 500 ms.
    EXPECT_THAT(http.urls(), ElementsAre(url + "1434369602000", url + "1434369604500"));

    // Together with the 5 s above this stops one millisecond short of the one-minute time-out.
    clock.advance(54'999ms);
    EXPECT_THAT(trace.lines(), IsEmpty());
    clock.advance(1ms);
    EXPECT_THAT(trace.lines(), ElementsAre(TIMEOUT));

    clock.advance(120s);
    answer({.body = "status=up"});
    clock.advance(3s);
    EXPECT_THAT(trace.lines(), ElementsAre(TIMEOUT, UP));
}

TEST_F(NetworkProbe, HoldsTheNewsBackWhileDisabled)
{
    answer({.body = "status=up"});
    // The answer at 2 s ends the probing and the time-out falls at 60 s. Both are kept and come
    // out on enabling, time-out first, and enabling twice repeats neither.
    monitor->setEnabled(false);
    clock.advance(61s);
    EXPECT_THAT(http.urls(), SizeIs(1));

    monitor->setEnabled(true);
    monitor->setEnabled(true);
    EXPECT_THAT(trace.lines(), ElementsAre(TIMEOUT, UP));
}

TEST_F(NetworkProbe, IsSilentOnceDestroyedWithAProbeOnItsWay)
{
    answer({.body = "status=up", .delay = 1s});
    clock.advance(2500ms);
    monitor->destroy();
    clock.advance(120s);
    EXPECT_THAT(trace.lines(), IsEmpty());
}

} // namespace
