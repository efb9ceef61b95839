/*
 * Lines of JSON stand in for a web page in both directions. A received line names a function and
 * its arguments, and the page calls what was exposed under that name or reports to errors. Calls
 * made through PageBridge::current() reach the same page and are written to output.
 */
#include "runtime/app/StreamPage.h"

#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

#include <sstream>

namespace runtime {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct StreamPageTest : testing::Test {
    void expose(const std::string& name)
    {
        // The name is copied into the closure, which runs after expose has returned.
        page->expose(
            name, {trace.owner(), [=, this](const List& values) { trace.add(name + describe(Value::list(values))); }});
    }

    support::VirtualTime clock;
    support::Trace trace;
    std::ostringstream output;
    std::ostringstream errors;
    const std::shared_ptr<StreamPage> page = make<StreamPage>("http://page.example/", "player", output, errors);
};

TEST_F(StreamPageTest, ALineWaitsForItsOwnFunctionOnly)
{
    page->receive(R"({"function": "late"})");
    page->receive(R"({"function": "call", "arguments": [1]})");
    page->receive(R"({"function": "call", "arguments": [2, "b"]})");
    expose("call");
    // Exposing runs nothing by itself; the waiting lines follow on a later turn, in the order they
    // came.
    EXPECT_THAT(trace.take(), IsEmpty());
    clock.settle();
    EXPECT_THAT(trace.take(), ElementsAre("call[1]", R"(call[2, "b"])"));

    expose("late");
    clock.settle();
    EXPECT_THAT(trace.take(), ElementsAre("late[]"));
    EXPECT_EQ(errors.str(), "");
}

TEST_F(StreamPageTest, ReportsABadLineAndGoesOn)
{
    expose("call");
    // The last line names a function that is not exposed. With call exposed already it is reported
    // at once, unlike the early lines above, which waited silently.
    for (const auto* line : {"play", "[]", R"({"function": 1})", R"({"function": "call", "arguments": "play"})",
             R"({"function": "cal"})"}) {
        errors.str("");
        page->receive(line);
        EXPECT_NE(errors.str(), "") << line;
    }
    page->receive(R"({"function": "call"})");
    EXPECT_THAT(trace.take(), ElementsAre("call[]"));
}

TEST_F(StreamPageTest, WritesEveryCallButTheQueryForItsAddress)
{
    EXPECT_EQ(PageBridge::current().call("window.location.href.toString"), Value("http://page.example/"));
    // JSON has no NaN, so it is written as null.
    PageBridge::current().call("hear", {"player", NaN});
    EXPECT_EQ(output.str(), "{\"function\":\"hear\",\"arguments\":[\"player\",null]}\n");
}

} // namespace
} // namespace runtime
