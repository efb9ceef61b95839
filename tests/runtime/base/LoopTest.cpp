/*
 * Timers run on a virtual clock, where each trace line carries the time in milliseconds, so exact
 * times can be compared. The headless loop runs in real time, with tasks posted by the test and by
 * workers through a mailbox. Its tests cover exceptions, exit requests and how the loop's end
 * deals with workers that are still running.
 */
#include "runtime/base/HeadlessLoop.h"
#include "runtime/base/Number.h"
#include "runtime/base/Timer.h"
#include "runtime/base/Worker.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

#include <atomic>
#include <latch>
#include <thread>

using namespace runtime;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Timers : testing::Test {
    void note(std::string_view what) { trace.add(std::string(what) + " " + numberText(clock.now().count())); }

    Callback<> say(std::string what)
    {
        return {trace.owner(), [this, what] { note(what); }};
    }

    std::shared_ptr<Timer> watchedTimer(Milliseconds delay, int repeatCount)
    {
        auto timer = make<Timer>(delay, repeatCount);
        timer->addEventListener(Timer::TIMER, trace.listener([this] { note("tick"); }));
        timer->addEventListener(Timer::TIMER_COMPLETE, trace.listener([this] { note("complete"); }));
        return timer;
    }

    support::VirtualTime clock;
    support::Trace trace;
};

TEST_F(Timers, CountsStopsAndCompletes)
{
    const auto timer = watchedTimer(100ms, 3);
    timer->start();
    clock.advance(50ms);
    // The timer is running, so this does not restart the delay and the tick still comes at 100.
    timer->start();
    clock.advance(100ms);
    timer->stop();
    clock.advance(850ms);
    // Stopping keeps the count but not the part of the delay already spent: started at 1000, it
    // ticks at 1100 and completes at 1200 with its third tick.
    timer->start();
    clock.advance(1s);
    EXPECT_THAT(trace.take(), ElementsAre("tick 100", "tick 1100", "tick 1200", "complete 1200"));
    EXPECT_FALSE(timer->running());

    // Without a reset the count is still full, so one more tick completes it again. After reset it
    // takes three.
    timer->start();
    clock.advance(1s);
    EXPECT_THAT(trace.take(), ElementsAre("tick 2100", "complete 2100"));

    timer->reset();
    timer->start();
    clock.advance(1s);
    EXPECT_THAT(trace.take(), ElementsAre("tick 3100", "tick 3200", "tick 3300", "complete 3300"));
}

TEST_F(Timers, EndsWithItsOwnerEvenInsideATick)
{
    // A count of 0 sets no end, so only the loss of its owner stops this timer.
    auto timer = watchedTimer(10ms, 0);
    timer->addEventListener(Timer::TIMER, trace.listener([&] { timer = nullptr; }));
    timer->start();

    clock.advance(1s);

    EXPECT_THAT(trace.lines(), ElementsAre("tick 10"));
    EXPECT_TRUE(clock.idle());
}

TEST_F(Timers, TakesAnyRealDelayAndIsNeverSynchronous)
{
    Timeout fraction, none, negative, endless, replaced;
    fraction.start(0.25ms, say("fraction"));
    // NaN and negative delays count as 0, and the two run in the order they were started. An
    // infinite delay never comes.
    none.start(Milliseconds(NaN), say("none"));
    negative.start(-5ms, say("negative"));
    endless.start(Milliseconds(INFINITE), say("endless"));
    replaced.start(1ms, say("old"));
    // Starting again discards the callback that was waiting, so old is never heard.
    replaced.start(2ms, say("new"));
    EXPECT_THAT(trace.lines(), IsEmpty());

    clock.advance(24h);

    EXPECT_THAT(trace.lines(), ElementsAre("none 0", "negative 0", "fraction 0.25", "new 2"));
}

TEST(HeadlessLoop, GoesOnAfterAnExceptionAndExitsAfterTheTask)
{
    HeadlessLoop loop;
    support::Trace trace;
    loop.post([] { throw std::runtime_error("on purpose"); });
    loop.post([&] {
        // The task that asks for the exit runs to its end, but the task posted after it does not
        // run. The condition is never met, so runUntil returns false.
        loop.requestExit(3);
        trace.add("unwound");
    });
    loop.post([&] { trace.add("after the exit"); });

    testing::internal::CaptureStderr();
    EXPECT_FALSE(loop.runUntil([] { return false; }, 60s));

    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("on purpose"));
    EXPECT_THAT(trace.lines(), ElementsAre("unwound"));
    EXPECT_EQ(loop.exitCode(), 3);
}

TEST(HeadlessLoop, AWorkerWakesItAndIsWaitedForOnlyAtItsEnd)
{
    std::atomic<bool> mayEnd = false;
    std::atomic<bool> ended = false;
    {
        HeadlessLoop loop;
        bool delivered = false;
        {
            // The mailbox is copied into the worker, which uses it after the loop has ended.
            const Worker worker("test", [&, mailbox = loop.mailbox()](const std::stop_token& stop) {
                mailbox.post([&] { delivered = true; });
                // It goes on until it is asked to stop and mayEnd is set. That happens only after
                // the Worker object is gone, so a destructor that waited for the thread would hang
                // here.
                while (!stop.stop_requested() || !mayEnd)
                    std::this_thread::sleep_for(1ms);
                // Posted once the loop runs no more tasks, so it must be dropped without being
                // run.
                mailbox.post([] { FAIL() << "the loop has ended"; });
                ended = true;
            });
            EXPECT_TRUE(loop.runUntil([&] { return delivered; }, 60s));
        }
        // From here the worker can finish, and the loop's destructor at the end of this block
        // waits until it has.
        mayEnd = true;
    }
    EXPECT_TRUE(ended);
}

TEST(HeadlessLoop, EndsWithoutAWorkerThatHangs)
{
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    {
        HeadlessLoop loop;
        // It stays parked until the process ends, as one in a library would.
        const Worker hanging("hanging", [](const std::stop_token&) {
            // Static, because the thread still waits on it after the test has returned.
            static std::latch never{1};
            never.wait();
        });
        const Worker stopping("stopping", [](const std::stop_token& stop) {
            while (!stop.stop_requested())
                std::this_thread::sleep_for(1ms);
        });
    }
    const auto waited = std::chrono::steady_clock::now() - start;

    // The whole text must match, so the worker that did stop is not mentioned.
    EXPECT_THAT(
        testing::internal::GetCapturedStderr(), testing::StrEq("hanging did not stop in time, and is left behind\n"));
    EXPECT_LT(waited, 10s);
}

} // namespace
