/*
 * Checks how the image and XML loaders report the end of a load, and how a page address yields an
 * environment name. Answers come from a simulated server and time from a simulated clock, so a
 * test queues an answer, starts a load, advances the clock and reads the traced events.
 */
#include "player/fixtures/PlayerTest.h"
#include "player/loaders/URLUtils.h"
#include "player/loaders/VantorLoader.h"
#include "player/loaders/XMLLoader.h"
#include "runtime/net/UrlLoader.h"

using namespace player;
using runtime::make;
using support::HttpAnswer;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Loaders = PlayerTest;

// Both runs together give exactly one ERROR and one IO_ERROR, in that order, and the runtime's own
// IoErrorEvent never gets out.
TEST_F(Loaders, AFailedImageRaisesOnlyTheLoadersOwnEvent)
{
    for (const bool surface : {false, true}) {
        const auto loader = make<VantorLoader>(surface);
        trace.watch(*loader, {VantorLoader::ERROR, VantorLoader::IO_ERROR, runtime::IoErrorEvent::IO_ERROR});
        loader->load({.url = "http://h/missing.png"});
        clock.advance(1s);
    }
    EXPECT_THAT(trace.lines(), ElementsAre("VantorLoader_ERROR", "VantorLoader_IO_ERROR"));
}

struct Documents : PlayerTest {
    Documents() { trace.watch(*loader, {XMLLoader::SUCCESS, XMLLoader::FAILURE}); }

    std::shared_ptr<XMLLoader> loader = make<XMLLoader>();
};

TEST_F(Documents, EachFetchEndsOnce)
{
    // Successes come first, so the loader holds a document when the failures start, and each
    // failure must clear it. The last answer arrives after the loader has given up; advancing a
    // full minute would reveal a second event.
    const std::pair<HttpAnswer, std::string_view> cases[]{{{.body = "<a/>"}, XMLLoader::SUCCESS},
        {{.body = "only text"}, XMLLoader::SUCCESS}, {{.body = "<a>"}, XMLLoader::FAILURE},
        {{.status = 500, .body = "<a/>"}, XMLLoader::FAILURE},
        {{.body = "<a/>", .delay = 20001ms}, XMLLoader::FAILURE}};
    for (const auto& [answer, outcome] : cases) {
        http.answer("http://h/a", answer);
        loader->load("http://h/a");
        clock.advance(1min);
        EXPECT_THAT(trace.take(), ElementsAre(outcome)) << answer.body;
        EXPECT_EQ(loader->xml().has_value(), outcome == XMLLoader::SUCCESS);
    }
}

TEST_F(Documents, AReplacedFetchFailsAndAListenerMayLoadAgain)
{
    http.answerPrefix("http://h/", {.body = "<a/>", .delay = 1s});
    loader->addEventListener(XMLLoader::SUCCESS, trace.listener([&] {
        // The watch from the fixture has already counted the current event, so 1 means the first
        // success. The second success releases the loader from inside its own event.
        if (trace.count(XMLLoader::SUCCESS) == 1)
            loader->load("http://h/third");
        else
            runtime::release(loader);
    }));

    loader->load("http://h/first");
    loader->load("http://h/second");
    clock.advance(1min);

    EXPECT_THAT(trace.lines(), ElementsAre(XMLLoader::FAILURE, XMLLoader::SUCCESS, XMLLoader::SUCCESS));
}

// The scheme may be in capitals, but the label may not. A host without a second label, or one that
// continues past the maker's domain, gives the fallback.
TEST_F(Loaders, TheStatisticsEnvironmentIsTheSecondLabelOfAMakersHost)
{
    const std::pair<const char*, const char*> cases[]{{"http://a.test.ordwyn.localhost:81/p", "test"},
        {"HTTPS://a.national.ordwyn.localhost", "int"}, {"http://a.TEST.ordwyn.localhost/", "ordwyn"},
        {"http://www.ordwyn.localhost/", "ordwyn"}, {"http://a.test.ordwyn.localhost.evil.example/", "ordwyn"},
        {"", "ordwyn"}};
    for (const auto& [url, environment] : cases)
        EXPECT_EQ(URLUtils::getCurrentDomain(url), environment) << url;
}

} // namespace
