/*
 * Tests UrlLoader against scripted answers on a virtual clock, so delays cost no real time. The
 * fixture writes completions and errors into one trace, and outcomeOf starts a load, lets the
 * clock settle and returns the lines that came of it. What went out is read from the scripted HTTP
 * side, which shows whether a request was made at all.
 */
#include "runtime/net/UrlLoader.h"

#include "runtime/base/Date.h"
#include "support/ScriptedHttp.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

namespace runtime {
namespace {

using support::HttpAnswer;
using testing::ElementsAre;
using testing::IsEmpty;

class Loading : public testing::Test {
protected:
    Loading()
    {
        loader->addEventListener(Event::COMPLETE, trace.listener([this] { trace.add("complete " + loader->text()); }));
        loader->addEventListener(
            IoErrorEvent::IO_ERROR, trace.listener([this](const IoErrorEvent& event) { trace.add(event.text()); }));
    }

    std::vector<std::string> outcomeOf(HttpRequest request)
    {
        loader->load(std::move(request));
        // No outcome may be told inside load itself, not even for a request that is refused
        // unsent.
        EXPECT_THAT(trace.take(), IsEmpty());
        clock.settle();
        return trace.take();
    }

    support::VirtualTime clock;
    support::ScriptedHttp http;
    support::Trace trace;
    std::shared_ptr<UrlLoader> loader = make<UrlLoader>();
};

TEST_F(Loading, ReportsProgressAndThenTheTextWithItsTiming)
{
    // The byte order mark counts towards the 8 bytes loaded but is left out of the text. The
    // response comes after 1 s and two pieces follow 100 ms apart, hence 1200 ms in all.
    http.answer("http://a/", {.body = "\xEF\xBB\xBFhello", .delay = 1s, .pieceBytes = 4, .pieceInterval = 100ms});
    loader->addEventListener(ProgressEvent::PROGRESS, trace.listener([this](const ProgressEvent& event) {
        trace.add(std::to_string(event.bytesLoaded()) + "/" + std::to_string(event.bytesTotal()));
    }));

    loader->load({"http://a/"});
    clock.advance(2s);

    EXPECT_THAT(trace.lines(), ElementsAre("4/8", "8/8", "complete hello"));
    EXPECT_EQ(loader->response().elapsed, 1s);
    EXPECT_EQ(loader->elapsed(), 1200ms);
}

TEST_F(Loading, SendsNothingThatIsMalformed)
{
    // A line break in a URL or header value would let it add header lines of its own, so such
    // requests fail before anything is sent.
    const HttpRequest requests[] = {{""}, {"file:///etc/passwd"}, {"ftp://a/"}, {"http://a/\r\nX: y"},
        {.url = "http://a/", .headers = {{"X", "y\r\nZ: z"}}}};

    for (const auto& request : requests)
        EXPECT_THAT(outcomeOf(request), ElementsAre(describe(HttpError::BadRequest)));
    EXPECT_THAT(http.urls(), IsEmpty());
}

TEST_F(Loading, CapsABodyWhetherOrNotItsLengthIsTold)
{
    http.answer("http://a/told", {.body = "12345"});
    // This body would end in a stall, so TooLarge proves that the cap acted first, on the bytes
    // received.
    http.answer("http://a/endless", {.body = "12345", .ending = HttpError::Stalled});

    for (const auto* url : {"http://a/told", "http://a/endless"})
        EXPECT_THAT(outcomeOf({.url = url, .maxBodyBytes = 4}), ElementsAre(describe(HttpError::TooLarge)));
    // The cap is inclusive: five bytes pass a limit of five.
    EXPECT_THAT(outcomeOf({.url = "http://a/told", .maxBodyBytes = 5}), ElementsAre("complete 12345"));
    EXPECT_TRUE(clock.idle());
}

TEST_F(Loading, FollowsOnlyTheRedirectsThatTheFilterAllows)
{
    http.answer("http://a/1", HttpAnswer::redirect("2"));
    http.answer("http://a/2", HttpAnswer::redirect("http://evil/"));
    loader->setRedirectFilter([](const Url& target) { return target.host() == "a"; });

    EXPECT_THAT(outcomeOf({"http://a/1"}), ElementsAre(describe(HttpError::Redirect)));
    EXPECT_THAT(http.urls(), ElementsAre("http://a/1", "http://a/2"));
}

TEST_F(Loading, GivesUpOnARedirectLoop)
{
    http.answer("http://a/", HttpAnswer::redirect("/"));

    EXPECT_THAT(outcomeOf({"http://a/"}), ElementsAre(describe(HttpError::Redirect)));
}

TEST_F(Loading, CarriesNeitherCredentialsNorAPostToAnotherOrigin)
{
    http.answer("http://a/", {.status = 307, .headers = {{"location", "/kept"}}});
    http.answer("http://a/kept", HttpAnswer::redirect("http://b/"));
    http.answer("http://b/", {.body = "done"});
    auto request = HttpRequest::postJson("http://a/", "{}");
    request.headers.push_back({"Authorization", "secret"});

    EXPECT_THAT(outcomeOf(request), ElementsAre("complete done"));

    const auto sent = http.requests();
    EXPECT_EQ(sent.at(1).body, "{}");
    EXPECT_EQ(findHeader(sent.at(1).headers, "Authorization"), "secret");
    EXPECT_EQ(sent.at(2).method, HttpMethod::Get);
    EXPECT_FALSE(findHeader(sent.at(2).headers, "Authorization"));
    EXPECT_EQ(loader->response().url, "http://b/");
}

TEST_F(Loading, TellsHowLongAServerThatRefusesAsksToBeLeftAlone)
{
    // Dates are measured against this fixed time: 21:00:30 is 30 s away, and one already past
    // gives a wait of zero, which differs from no wait given.
    clock.setEpochMs(fromUtc({2026, 12, 29, 21, 0, 0}));
    const struct {
        const char* header;
        std::optional<Milliseconds> wait;
    } cases[] = {
        {"120", 120s},
        {" 1.5 ", 1500ms},
        {"Tue, 29 Dec 2026 21:00:30 GMT", 30s},
        {"Tue, 29 Dec 2026 20:59:00 GMT", 0s},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"soon", std::nullopt},
        {"Tue, 29 Dec 2026 21:00:30 CET", std::nullopt},
    };
    // Outlives the single case, so each refusal has to overwrite it, with nullopt too when the
    // header makes no sense.
    std::optional<Milliseconds> heard;
    loader->addEventListener(IoErrorEvent::IO_ERROR,
        trace.listener([&](const IoErrorEvent& error) { heard = retryAfter(error.headers(), epochMs()); }));
    for (const auto& [header, wait] : cases) {
        http.answer("http://a/", {.status = 503, .headers = {{"Retry-After", header}}});
        outcomeOf({"http://a/"});
        EXPECT_EQ(heard, wait) << header;
    }
}

TEST_F(Loading, LetsAnEarlierLoadRunOnUnheard)
{
    http.answer("http://a/beacon", HttpAnswer::redirect("/counted"));
    http.answer("http://a/second", {.body = "second"});

    // The second load takes over the events but does not cancel the first, whose redirect is still
    // followed.
    loader->load({"http://a/beacon"});

    EXPECT_THAT(outcomeOf({"http://a/second"}), ElementsAre("complete second"));
    EXPECT_THAT(http.urls(), testing::Contains("http://a/counted"));
}

TEST_F(Loading, IsSilentOnceClosedAndLeavesNothingBehindOnceDropped)
{
    http.answer("http://a/silent", HttpAnswer::silence());
    http.answer("http://a/quick", {.body = "quick"});
    // The outcome is already on its way when the progress is heard.
    loader->addEventListener(ProgressEvent::PROGRESS, {loader.get(), &UrlLoader::close});
    EXPECT_THAT(outcomeOf({"http://a/quick"}), IsEmpty());

    // Both requests stay pending, since a new load leaves the earlier one running. Dropping the
    // loader has to end the two of them.
    loader->load({"http://a/silent"});
    loader->load({"http://a/silent"});
    clock.settle();
    EXPECT_EQ(http.pending(), 2);
    loader.reset();

    EXPECT_EQ(http.pending(), 0);
    EXPECT_TRUE(clock.idle());
}

TEST_F(Loading, MayBeDroppedInsideItsOwnOutcome)
{
    // Runs after the fixture's own listener, which has traced the error by then. The loader must
    // survive losing its last owner here while it is still dispatching.
    loader->addEventListener(IoErrorEvent::IO_ERROR, trace.listener([this] { loader.reset(); }));

    EXPECT_THAT(outcomeOf({"http://a/missing"}), ElementsAre(testing::HasSubstr("404")));
    EXPECT_FALSE(loader);
}

} // namespace
} // namespace runtime
