/*
 * Exercises the HTTP code over real connections to a local test server, in real time. The
 * fixture's load makes an asynchronous request look like a plain call: it clears the last outcome,
 * starts the loader and runs the loop until the loader is done, while an error listener fills in
 * the outcome. The streaming tests go around the loader and hand a Sipper to an HttpTransfer. A
 * test has to tell the server what to serve before it loads.
 */
#include "runtime/net/Beacon.h"
#include "runtime/net/UrlLoader.h"
#include "support/RealTime.h"
#include "support/TestServer.h"
#include "support/Trace.h"

#include <gmock/gmock.h>

#include <atomic>

namespace runtime {
namespace {

using support::TestServer;

// The period of 251 does not divide a power of two, so a lost or repeated block shows: skipping
// 4096 bytes shifts the pattern by 80.
std::string patternOf(std::size_t length)
{
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

/// Asks for a pause after every piece.
struct Sipper final : HttpReceiver {
    Flow onData(std::string_view bytes, Milliseconds) override
    {
        body += bytes;
        ++pieces;
        return Flow::Pause;
    }

    void onEnd(const HttpOutcome& outcome) override
    {
        // Stored before the flag is raised, so that whoever sees ended may read the error and the
        // whole body.
        error = outcome.error;
        ended = true;
    }

    std::string body;
    HttpError error = HttpError::None;
    // Atomic because the test polls these without running the loop, while the transfer goes on
    // elsewhere.
    std::atomic<int> pieces = 0;
    std::atomic<bool> ended = false;
};

class RealNetwork : public testing::Test {
protected:
    RealNetwork()
    {
        loader->addEventListener(IoErrorEvent::IO_ERROR, trace.listener([this](const IoErrorEvent& event) {
            outcome = {event.error(), event.status(), event.body()};
        }));
    }

    HttpError load(HttpRequest request)
    {
        // Only a failure writes the outcome, so without this a success would return the error of
        // the load before.
        outcome = {};
        loader->load(std::move(request));
        EXPECT_TRUE(loop.waitFor([this] { return !loader->loading(); }));
        return outcome.error;
    }

    support::RealTime loop;
    TestServer server;
    support::Trace trace;
    std::shared_ptr<UrlLoader> loader = make<UrlLoader>();
    HttpOutcome outcome;
};

TEST_F(RealNetwork, SendsOddUrlsByteForByte)
{
    const std::vector<std::string> targets = {
        "//a//b/", "/a%2Fb%2f%zz", "/{id}}/|^\"", "/a/../b/./c", "/s?a=}&b=%2F//[+]&&", "/s?", "/a\\b"};

    for (const auto& target : targets)
        load({server.trustedUrl(target)});
    EXPECT_EQ(server.targets(), targets);

    // Unlike trustedUrl, url is for text still to be escaped: the space and the é are encoded as
    // UTF-8 bytes, and the fragment is not sent.
    load({server.url("/a b?é c#private")});
    EXPECT_EQ(server.targets().back(), "/a%20b?%C3%A9%20c");
}

TEST_F(RealNetwork, PostsJsonWithTheUserAgentOnTheSameConnection)
{
    const auto before = userAgent();
    server.serve("/", {.body = "ok"});

    load({server.url("/")});
    // The line break must arrive as a space, or it would end the header early.
    setUserAgent("app/1\n(model)");
    EXPECT_EQ(load(HttpRequest::postJson(server.url("/"), "{\"a\":1}")), HttpError::None);
    setUserAgent(before);

    const auto post = server.requests().at(1);
    EXPECT_EQ(post.method + " " + post.body, "POST {\"a\":1}");
    EXPECT_EQ(findHeader(post.headers, "Content-Type"), "application/json");
    EXPECT_EQ(findHeader(post.headers, "User-Agent"), "app/1 (model)");
    // An equal client port shows that the POST reused the connection of the first request.
    EXPECT_EQ(post.clientPort, server.requests().at(0).clientPort);
}

TEST_F(RealNetwork, HandsOverTheBodyOfARefusal)
{
    server.serve("/", {.status = 403, .body = "<error id=\"geolocation\"/>"});

    EXPECT_EQ(load({server.url("/")}), HttpError::Status);
    EXPECT_EQ(outcome.status, 403);
    EXPECT_EQ(outcome.errorBody, "<error id=\"geolocation\"/>");
}

TEST_F(RealNetwork, FollowsRedirectsToHttpOnly)
{
    // The empty data matters as much as the error: nothing of a local file may reach the loader.
    for (const auto* location : {"file:///etc/passwd", "file://localhost/etc/passwd", "ftp://127.0.0.1/"}) {
        server.serve("/", {.status = 302, .headers = {{"Location", location}}});
        EXPECT_EQ(load({server.url("/")}), HttpError::Redirect) << location;
        EXPECT_EQ(loader->data(), "");
    }

    server.serve("/", {.status = 301, .body = "moved", .headers = {{"Location", "/there"}}});
    server.serve("/there", {.body = "arrived"});
    EXPECT_EQ(load({server.url("/")}), HttpError::None);
    EXPECT_EQ(loader->data(), "arrived");
}

TEST_F(RealNetwork, TellsItsFailuresApart)
{
    server.serve("/cut", {.body = "0123456789", .cutAt = 5});
    server.serve("/stall", {.body = "0123456789", .stallAt = 5});

    EXPECT_EQ(load({server.url("/cut")}), HttpError::CutShort);
    EXPECT_EQ(load({.url = server.url("/stall"), .stallLimit = 100ms}), HttpError::Stalled);
    EXPECT_EQ(load({"http://127.0.0.1:1/"}), HttpError::Unreachable);
    EXPECT_EQ(load({"gopher://127.0.0.1/"}), HttpError::BadRequest);
}

TEST_F(RealNetwork, SaysWhetherARangeWasHonoured)
{
    server.serve("/ranges", {.body = "0123456789"});
    server.serve("/whole", {.body = "0123456789", .honoursRanges = false});

    // Both ends count, so 4 to 6 is three bytes.
    load({.url = server.url("/ranges"), .range = ByteRange{4, 6}});
    EXPECT_EQ(loader->data(), "456");
    EXPECT_EQ(loader->response().firstByte(), 4);
    EXPECT_EQ(loader->response().resourceLength(), 10);

    // A server may ignore the range and send everything. firstByte of 0 is how the caller learns
    // that the data does not start at 4.
    load({.url = server.url("/whole"), .range = ByteRange{4}});
    EXPECT_EQ(loader->data(), "0123456789");
    EXPECT_EQ(loader->response().firstByte(), 0);
}

TEST_F(RealNetwork, HoldsAPausedStreamBackAndLosesNothing)
{
    const auto body = patternOf(4 << 20);
    server.serve("/", {.body = body});
    const auto sipper = std::make_shared<Sipper>();
    HttpTransfer transfer({server.url("/")}, sipper);

    ASSERT_TRUE(loop.waitFor([&] { return sipper->pieces > 0; }));
    // Gives a second piece time to arrive if the pause did not hold.
    loop.pass(100ms);
    EXPECT_EQ(sipper->pieces, 1);

    // One resume for each piece, racing with the pause: a lost wake-up would hang.
    for (int resumed = 0; !sipper->ended;) {
        if (sipper->pieces > resumed) {
            // Must come before resume: the next piece may arrive at once, and a count taken
            // afterwards would include it and leave it without a resume.
            resumed = sipper->pieces;
            transfer.resume();
        }
    }
    EXPECT_EQ(sipper->error, HttpError::None);
    EXPECT_TRUE(sipper->body == body);
}

TEST_F(RealNetwork, LetsGoOfTheReceiverOfACancelledStream)
{
    server.serve("/", {.body = "0123456789", .stallAt = 5});
    const auto sipper = std::make_shared<Sipper>();
    HttpTransfer transfer({server.url("/")}, sipper);
    ASSERT_TRUE(loop.waitFor([&] { return sipper->pieces > 0; }));

    transfer.cancel();
    // The rest of the body can now come, but only after the cancel, so it must not reach the
    // receiver.
    server.releaseStalls();

    // One owner left means that the transfer has dropped its share; cancelling brings no onEnd
    // either.
    ASSERT_TRUE(loop.waitFor([&] { return sipper.use_count() == 1; }));
    EXPECT_FALSE(sipper->ended);
}

TEST(Beacon, LeavesEvenWhenTheAppEndsAtOnce)
{
    TestServer server;
    for (const auto* target : {"/first-run", "/second-run"}) {
        // This loop is destroyed at the end of each round without having been run, so the beacon
        // has to get out without it. The loop below serves only to wait.
        support::RealTime loop;
        sendBeacon({server.url(target)});
    }

    support::RealTime loop;
    ASSERT_TRUE(loop.waitFor([&] { return server.targets().size() == 2; }));
    EXPECT_THAT(server.targets(), testing::UnorderedElementsAre("/first-run", "/second-run"));
}

} // namespace
} // namespace runtime
