/*
 * Drives the playlist provider from a URL to its events, with scripted HTTP answers and a virtual
 * clock. Two listeners write what happens into one trace, error codes from one event and "loaded"
 * or "unplayable" from the other, so a test can check the order of both kinds. The tests cover
 * refused URLs, failed or slow answers, redirects and playlists without playable items, then
 * moving through the items and destroying the provider in mid-load.
 */
#include "playback/playlist/PlaylistProvider.h"

#include "playback/errors/InternalErrorEvent.h"
#include "playback/fixtures/Media.h"
#include "playback/playlist/PlaylistLoader.h"
#include "support/ScriptedHttp.h"
#include "support/TestDeployment.h"
#include "support/Trace.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

namespace playback {

namespace {

using namespace fixtures;
using namespace testing;
using support::HttpAnswer;

class Playlists : public Test {
protected:
    void load(std::optional<std::string_view> url)
    {
        // Each load gets a new provider and loader, so no position or list carries over; the trace
        // does carry over until it is taken.
        provider = runtime::make<PlaylistProvider>(runtime::make<PlaylistLoader>(std::make_shared<PlaylistOptions>()));
        provider->addEventListener("error", trace.listener([this](const InternalErrorEvent& error) {
            trace.add(std::to_string(error.code()));
            detail = error.detail();
        }));
        provider->addEventListener("playlistloadComplete", trace.listener([this](const PlaylistProviderEvent& event) {
            EXPECT_EQ(event.playlist()->url, PLAYLIST_URL);
            // An unplayable playlist has no current container, so its identifier may be asked for
            // only on success.
            trace.add(event.success() ? "loaded " + current() : "unplayable");
        }));
        // The listeners must be in place first, because a refused URL is reported during this
        // call.
        provider->loadPlaylist(url);
    }

    // Ten virtual minutes go past before the trace is read, so late timers have run as well and a
    // second report would show. Taking the trace empties it, which lets a test call this
    // repeatedly.
    std::vector<std::string> outcomeOf(HttpAnswer answer)
    {
        http.answer(std::string(PLAYLIST_URL), std::move(answer));
        load(PLAYLIST_URL);
        time.advance(10min);
        EXPECT_EQ(http.pending(), 0U);
        return trace.take();
    }

    std::string current() const { return provider->currentMediaContainer()->itemData->identifier; }

    support::VirtualTime time;
    support::ScriptedHttp http;
    support::TestDeployment deployment;
    support::Trace trace;
    std::shared_ptr<PlaylistProvider> provider;
    std::string detail;
};

TEST_F(Playlists, AUrlThatIsNotAllowedIsRefusedAtOnceWithoutARequest)
{
    for (const auto url : {"", "ftp://x", "HTTP://www.ordwyn.localhost/", "http://foreign.test/playlist.xml"})
        load(url);
    load(std::nullopt);

    EXPECT_THAT(trace.lines(), ElementsAre("1034", "1035", "1035", "1001", "1035"));
    EXPECT_EQ(detail, "url: ");
    // Lets deferred work run first, so a request that was merely postponed would still be seen.
    time.settle();
    EXPECT_THAT(http.urls(), IsEmpty());
}

TEST_F(Playlists, EveryFailureToLoadIsOneError)
{
    std::string deep;
    // A hundred thousand nested elements are well-formed, but a parser that recurses without a
    // limit could run out of stack on them.
    for (int depth = 0; depth < 100'000; ++depth)
        deep += "<a>";
    for (int depth = 0; depth < 100'000; ++depth)
        deep += "</a>";

    // The 404 carries a valid playlist, so the status alone must fail it. The padded body is valid
    // as well, since spaces may follow the root element, and only its 17 MiB of padding can be the
    // reason for the error.
    const HttpAnswer answers[] = {{.status = 404, .body = playlistXml({{}})}, {.body = "no XML"}, {.body = ""},
        {.body = "<html><br></html>"}, {.body = deep}, {.body = playlistXml({{}}) + std::string(17 << 20, ' ')},
        HttpAnswer::unreachable()};
    for (const auto& answer : answers)
        EXPECT_THAT(outcomeOf(answer), ElementsAre("1002")) << answer.body.substr(0, 20);
    EXPECT_EQ(detail, "url: " + std::string(PLAYLIST_URL));
}

TEST_F(Playlists, ABodyStillTricklingAfterThirtySecondsIsGivenUp)
{
    // The body keeps arriving, so a limit on silence alone would not end the load. The limit
    // covers the whole load and falls at exactly 30,000 ms.
    http.answer(std::string(PLAYLIST_URL), HttpAnswer::trickle(playlistXml({{}}), 1s));
    load(PLAYLIST_URL);
    time.advance(29'999ms);
    EXPECT_THAT(trace.lines(), IsEmpty());

    time.advance(1ms);
    EXPECT_THAT(trace.take(), ElementsAre("1002"));
    EXPECT_EQ(http.pending(), 0U);
    // Time runs on after the error to show that the abandoned body leads to no second report.
    time.advance(10min);
    EXPECT_THAT(trace.lines(), IsEmpty());
}

TEST_F(Playlists, ARedirectMustStayInsideTheAllowedDomains)
{
    // Any http address would get a good playlist, the foreign one included, so the 1002 below can
    // come only from the refusal to follow, and the list of URLs shows that it was not requested.
    http.answerPrefix("http://", {.body = playlistXml({{}})});

    EXPECT_THAT(outcomeOf(HttpAnswer::redirect("http://cdn.ordwyn.localhost/p")), ElementsAre("loaded p01"));
    EXPECT_THAT(outcomeOf(HttpAnswer::redirect("http://foreign.test/p")), ElementsAre("1002"));
    EXPECT_THAT(http.urls("http://foreign.test"), IsEmpty());
}

TEST_F(Playlists, APlaylistWithNothingToPlayIsAnnouncedBeforeItsError)
{
    const std::string playable = "<item kind='programme'><mediator identifier='p01'/></item>";
    // A stated reason outweighs playable items, as the regionRestriction case shows. An unknown
    // reason gives 1000 and a missing one 1003. A playlist with nothing but an advert counts as
    // having no items, and a mediator without an identifier gives 1009.
    const std::pair<std::string, std::string> cases[] = {
        {"<noItems reason='offAir'/>", "1008"},
        {"<noItems reason='regionRestriction'/>" + playable, "1006"},
        {"<noItems reason='noReason'/>", "1000"},
        {"<noItems/>", "1003"},
        {"<item kind='advert'><mediator identifier='p01'/></item>", "1003"},
        {"<item kind='programme'><mediator/></item>", "1009"},
    };
    for (const auto& [content, code] : cases) {
        EXPECT_THAT(outcomeOf({.body = "<playlist>" + content + "</playlist>"}), ElementsAre("unplayable", code))
            << content;
        EXPECT_EQ(provider->currentMediaContainer(), nullptr);
    }
}

TEST_F(Playlists, MovesThroughTheItemsAndStaysOnTheLast)
{
    const ItemSpecs items = {
        {"i01", "ident"}, {.identifier = "p01", .group = "g"}, {.identifier = "p02", .suppliers = {{"a"}}}};
    ASSERT_THAT(outcomeOf({.body = playlistXml(items)}), ElementsAre("loaded i01"));
    EXPECT_EQ(provider->getCurrentMediaContainerKind(), "ident");
    EXPECT_EQ(provider->firstProgrammeMediaContainer(), provider->nextMediaContainer());
    // The group and identifier are those of the first programme, p01, although the ident i01 is
    // the current item.
    EXPECT_THAT(std::tuple(provider->groupId(), provider->itemIdentifier(), provider->itemServiceID()),
        FieldsAre("g", "p01", std::nullopt));

    // Three moves are made from the first of three items: the third finds nothing further, so p02
    // stays current and the playlist becomes complete.
    for (int move = 0; move < 3; ++move) {
        provider->setNextMediaContainer();
        trace.add(current() + (provider->playlistComplete() ? " complete" : ""));
    }
    EXPECT_THAT(trace.lines(), ElementsAre("p01", "p02", "p02 complete"));

    // The valid positions are 0 to 2; one before and one after them leave no current container.
    for (const int outside : {-1, 3}) {
        provider->setCurrentMediaContainer(outside);
        EXPECT_EQ(provider->currentMediaContainer(), nullptr);
    }
}

TEST_F(Playlists, WithoutAListTheFirstMoveCompletesThePlaylist)
{
    load("");
    provider->setNextMediaContainer();

    EXPECT_TRUE(provider->playlistComplete());
    // With no container to ask, the kind falls back to programme.
    EXPECT_EQ(provider->getCurrentMediaContainerKind(), "programme");
}

TEST_F(Playlists, ADestroyedProviderReportsNothingMore)
{
    http.answer(std::string(PLAYLIST_URL), {.body = "<playlist/>", .delay = 1s});
    load(PLAYLIST_URL);
    // The answer is due after one second, so the request is still under way when the provider is
    // destroyed and the answer must then lead to no event.
    provider->destroy();
    time.advance(1min);
    EXPECT_THAT(trace.lines(), IsEmpty());

    load(PLAYLIST_URL);
    // The provider is released inside its own event, after the listener added by load has written
    // its line. The error that otherwise follows an unplayable playlist must not come any more.
    provider->addEventListener("playlistloadComplete", trace.listener([this] { runtime::release(provider); }));
    time.advance(1min);
    EXPECT_THAT(trace.lines(), ElementsAre("unplayable"));
}

} // namespace

} // namespace playback
