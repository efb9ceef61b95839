/*
 * Checks how one logical connection is won from several candidate addresses. The supplier's data
 * becomes an ordered list of URIs, a few are tried at once, the first success is kept and the rest
 * are closed, while listeners hear one attempt and one outcome. Scripted servers decide who
 * answers and when, on a virtual clock. The last test covers the proxy that hands calls from the
 * server to handlers.
 */
#include "playback/controllers/net/ClientProxy.h"
#include "playback/controllers/net/DorvakNetConnection.h"
#include "playback/controllers/net/NetConnectionVO.h"
#include "playback/model/SupplierData.h"
#include "support/ScriptedMedia.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

using namespace playback;
using namespace runtime;
using namespace testing;

namespace {

constexpr auto ATTEMPT = NetConnectionEvent::ATTEMPT_EVENT;
constexpr auto SUCCESS = NetConnectionEvent::SUCCESS_EVENT;
constexpr auto FAILURE = NetConnectionEvent::FAILURE_EVENT;

class ConnectionRace : public Test {
protected:
    ConnectionRace()
    {
        supplier.protocol = "rtmp";
        supplier.server = "cdn";
        supplier.application = "app";
        supplier.authString = "a=1";
        // Candidates a test does not script stay pending, so they keep their place in the race
        // without deciding it.
        media.server().staysSilent();
        trace.watch(*connection, {ATTEMPT, SUCCESS, FAILURE});
    }

    std::vector<std::string> candidates(bool authorise) const
    {
        std::vector<std::string> uris;
        for (const auto& candidate : NetConnectionVOSequenceFactory::getNetConnectionVOSequence(supplier, authorise))
            uris.push_back(candidate.uri());
        return uris;
    }

    support::VirtualTime clock;
    support::ScriptedMedia media;
    support::Trace trace;
    SupplierConnection supplier;
    std::shared_ptr<DorvakNetConnection> connection = make<DorvakNetConnection>();
};

// Tunnelled variants put a t into the protocol name, so rtmpe becomes rtmpte. The auth string
// follows as a query if asked for, and when it is empty no question mark is left behind.
TEST_F(ConnectionRace, HasSixCandidatesInAFixedOrder)
{
    EXPECT_THAT(candidates(false),
        ElementsAre("rtmp://cdn:1935/app", "rtmp://cdn:80/app", "rtmpt://cdn:80/app", "rtmp://cdn:443/app",
            "rtmpt://cdn:1935/app", "rtmpt://cdn:443/app"));

    supplier.protocol = "rtmpe";
    EXPECT_THAT(candidates(true),
        ElementsAre("rtmpe://cdn:1935/app?a=1", "rtmpe://cdn:80/app?a=1", "rtmpte://cdn:80/app?a=1",
            "rtmpe://cdn:443/app?a=1", "rtmpte://cdn:1935/app?a=1", "rtmpte://cdn:443/app?a=1"));

    supplier.authString.clear();
    EXPECT_THAT(candidates(true), Each(EndsWith("/app")));
}

// Three start at 0 s. The refusal at 1 s lets 443 in and the rejection at 2 s lets rtmpt on 1935
// in, so three stay in flight. At 3 s rtmpt on 80 wins, and the two latecomers are closed.
TEST_F(ConnectionRace, KeepsThreeInFlightAndClosesTheOthersAtTheWin)
{
    media.server("rtmp://cdn:80/").refuses().answersAfter(1s);
    media.server("rtmp://cdn:1935/").refuses(status::CONNECT_REJECTED).answersAfter(2s);
    media.server("rtmpt://cdn:80/").answersAfter(3s);
    media.server("rtmp://cdn:443/").answersAfter(2s);

    connection->connect(supplier);
    EXPECT_THAT(media.takeRequests(),
        ElementsAre("connect rtmp://cdn:1935/app", "connect rtmp://cdn:80/app", "connect rtmpt://cdn:80/app"));
    EXPECT_EQ(describe(Value::list(media.connectArguments())), "[[]]");
    EXPECT_THAT(trace.take(), ElementsAre(ATTEMPT));
    // Closing before there is a winner does not end the race: the requests below still go out and
    // success is still announced.
    connection->close();

    clock.advance(60s);
    EXPECT_THAT(media.takeRequests(),
        ElementsAre("connect rtmp://cdn:443/app", "connect rtmpt://cdn:1935/app", "close rtmp://cdn:443/app",
            "close rtmpt://cdn:1935/app"));
    EXPECT_THAT(trace.take(), ElementsAre(SUCCESS));
    EXPECT_TRUE(connection->connected());

    connection->close();
    EXPECT_THAT(media.takeRequests(), ElementsAre("close rtmpt://cdn:80/app"));
    EXPECT_EQ(connection->netConnection(), nullptr);
}

// Each refusal makes room for the next candidate until all six have been tried. The failure is
// announced after the last one and not per candidate.
TEST_F(ConnectionRace, IsLostOnceWhenEveryCandidateFails)
{
    media.server().refuses();
    connection->connect(supplier);
    clock.advance(60s);

    EXPECT_THAT(media.requests(), Contains(StartsWith("connect")).Times(6));
    EXPECT_THAT(trace.lines(), ElementsAre(ATTEMPT, FAILURE));
}

// The server must be a bare host name, so a port, path, user part or space is turned down before
// any request is made. The failure comes from inside connect(), which is why it precedes the
// attempt event and needs no clock.
TEST_F(ConnectionRace, IsLostOnTheSpotForAnotherProtocolOrAServerThatIsNoPlainHost)
{
    const std::pair<const char*, const char*> cases[] = {
        {"rtmps", "cdn"}, {"rtmp", ""}, {"rtmp", "cdn:22/x?"}, {"rtmp", "cdn@elsewhere"}, {"rtmp", "cdn socks=x"}};
    for (const auto& [protocol, server] : cases) {
        SCOPED_TRACE(server);
        supplier.protocol = protocol;
        supplier.server = server;
        connection->connect(supplier);
        EXPECT_THAT(trace.take(), ElementsAre(FAILURE, ATTEMPT));
        EXPECT_THAT(media.requests(), IsEmpty());
        EXPECT_TRUE(clock.idle());
    }
}

TEST_F(ConnectionRace, AnswersTheServerAndPassesOnSubscriptionsOnlyWhenAsked)
{
    auto& server = media.server("rtmp://cdn:1935/");
    connection->addEventListener(NetConnectionEvent::FC_SUBSCRIBE_EVENT,
        trace.listener([this](const NetConnectionEvent& reply) { trace.add(reply.statusInfo()); }));

    // The same connection is used twice, so the second round also shows that the flag is taken
    // afresh from each connect().
    for (const bool subscribes : {false, true}) {
        connection->connect(supplier, false, subscribes);
        clock.advance(1s);
        server.call("onBWCheck", {"payload"});
        server.call("onFCSubscribe", {statusInfo(status::PLAY_START)});
        clock.advance(1s);
        EXPECT_EQ(trace.count(status::PLAY_START), subscribes ? 1 : 0);
    }
    // The bandwidth check is answered with 0 and the subscription with an empty value, whether or
    // not the subscription is passed on.
    EXPECT_THAT(server.answers(), ElementsAre(0, runtime::Value(), 0, runtime::Value()));
}

// Named handlers come first even though the one for all was added earlier. That one also gets the
// method name in front of the arguments. Adding the same handler twice counts once, so a single
// removal is enough and a second one reports false.
TEST(ClientProxy, RunsTheNamedHandlersAndThenThoseForAll)
{
    support::Trace trace;
    const auto handler = [&](std::string label) {
        return ClientProxy::Handler(
            trace.owner(), [&, label](const List& arguments) { trace.add(label + Value::list(arguments).toText()); });
    };
    const auto proxy = make<ClientProxy>();
    const auto named = handler("named ");
    proxy->addHandler(ClientProxy::ALL, handler("all "));
    proxy->addHandler("onCue", named);
    proxy->addHandler("onCue", named);

    proxy->invoke("onCue", {1, 2});
    EXPECT_TRUE(proxy->removeHandler("onCue", named));
    EXPECT_FALSE(proxy->removeHandler("onCue", named));
    proxy->invoke("onCue", {3});

    EXPECT_THAT(trace.lines(), ElementsAre("named 1,2", "all onCue,1,2", "all onCue,3"));
}

} // namespace
