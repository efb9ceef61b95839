/*
 * Checks the link between the player and its host, which is either a web page with exposed
 * functions or a shell with a message bridge. Calls from the host come out on the event bus, where
 * the fixture writes them to the trace; events for the host go in through ExternalEvent and are
 * read back from what the page or the shell received. The scripted page is created before the
 * manager, and a test without one shows what happens when there is no page to reach.
 */
#include "player/context/ApplicationContext.h"
#include "player/context/SimpleEventBus.h"
#include "player/fixtures/PlayerTest.h"
#include "player/host/ExternalFocusControl.h"
#include "player/host/MobileExternalInterfaceManager.h"
#include "player/records/UIOptions.h"
#include "player/records/UIinfo.h"
#include "player/records/VantorError.h"
#include "support/ScriptedPage.h"

using namespace player;
using runtime::make;
using runtime::PageBridgeError;
using runtime::Value;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct HostInterface : PlayerTest {
    HostInterface()
    {
        SimpleEventBus::addEventListener(ExternalEvent::CALL_FROM_PAGE,
            trace.listener(
                [this](const ExternalEvent& call) { trace.add(call.externalType + " " + call.payload.toText()); }));
        // Stored before a manager exists, so that a test can read from its own options what the
        // manager wrote there.
        context->dataStore().setData(ApplicationContext::UI_OPTIONS, options);
    }

    // The id "box" comes back as the first argument of every call the page receives in these
    // tests.
    std::shared_ptr<ExternalInterfaceManager> onPage() { return make<ExternalInterfaceManager>("box", context); }

    const std::shared_ptr<UIOptions> options = std::make_shared<UIOptions>();
};

TEST_F(HostInterface, TheShellGetsTheVeryRecordUnderTheLaunchedCallbackName)
{
    // The callback name is a static, not a property of one manager, and is set here before the
    // manager is made.
    ExternalInterfaceManager::EXTERNAL_API_HANDLE_EVENT = "h.cb";
    const auto shell = make<TestBridge>();
    const auto manager = make<MobileExternalInterfaceManager>(shell, context);
    const auto focus = make<ExternalFocusControl>();
    const auto info = std::make_shared<UIinfo>();
    EXPECT_TRUE(manager->initialised());

    ExternalEvent::send("uiinfo", info);
    ExternalEvent::log("a line");
    shell->callPlayer("volume", 0.5);
    // After this both directions are silent: neither "lost" shows up in the shell's messages or in
    // the trace.
    manager->destroy();
    ExternalEvent::send("lost");
    shell->callPlayer("lost");

    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(shell->messages.size(), 2u);
    const auto& [function, params] = shell->messages[0];
    EXPECT_EQ(function, "h.cb");
    EXPECT_EQ(params["callType"], "h.cb");
    EXPECT_EQ(params["type"], "uiinfo");
    // Compares pointers: the shell must receive the same object, not an equal copy.
    EXPECT_EQ(params["data"].asRecord<UIinfo>(), info);
    // A log line bypasses the callback and arrives as bare text, without the record that wraps an
    // event.
    EXPECT_EQ(shell->messages[1].function, "console.info");
    EXPECT_EQ(shell->messages[1].params, "a line");
    EXPECT_THAT(trace.lines(), ElementsAre("volume 0.5"));
}

TEST_F(HostInterface, APageCallsAndHearsUntilTheFunctionsAreWithdrawn)
{
    support::ScriptedPage page;
    const auto manager = onPage();
    const auto focus = make<ExternalFocusControl>();
    SimpleEventBus::addEventListener(ExternalFocusControl::FOCUS_ON_LAST, trace.listener([&] { trace.add("last"); }));
    EXPECT_TRUE(manager->initialised());

    // A call without a payload reaches the bus as null.
    page.invoke("call", {"play"});
    page.invoke("focusOnLast");
    focus->focusAfterFlash();

    EXPECT_THAT(trace.lines(), ElementsAre("play null", "last"));
    EXPECT_EQ(page.calls().at(0).function, "embeddedMedia.api.handleEvent");
    EXPECT_EQ(describe(Value(page.calls().at(0).arguments)),
        R"(["box", {callType: "embeddedMedia.api.handleEvent", type: "focusAfterFlash", data: null}])");

    // Each object withdraws the function it exposed itself, so destroying one is not enough to
    // clear the page.
    focus->destroy();
    EXPECT_FALSE(page.isExposed("focusOnLast"));
    manager->destroy();
    EXPECT_FALSE(page.isExposed("call"));
}

TEST_F(HostInterface, GivesUpAtTheSixthFailureToReachThePage)
{
    support::ScriptedPage page;
    page.setExposeError(PageBridgeError(2006, PageBridgeError::Kind::Security));
    const auto manager = onPage();

    // The first try and its five repeats are not yet over at this point. The ten seconds that
    // follow leave room for a seventh try, which must not come.
    clock.advance(1249ms);
    EXPECT_FALSE(manager->initialisationFailed());
    clock.advance(10s);

    EXPECT_TRUE(manager->initialisationFailed());
    EXPECT_EQ(page.exposeAttempts(), 6);
    EXPECT_EQ(context->dataStore().getData(ApplicationContext::VANTOR_ERROR)->secondary,
        "Script access is denied in your browser.");
    // The failure is reported in exactly one request, with the blank in its text encoded as %20.
    EXPECT_THAT(http.urls(), ElementsAre(HasSubstr("setupExternalInterface%20SecurityError")));
}

TEST_F(HostInterface, WithoutAPageItNeverStartsAndCountsAsEmbedded)
{
    const auto manager = onPage();
    // Having no page is not a failure: the manager is neither initialised nor failed, and it
    // switches the embedded option on.
    manager->checkEmbedded();

    EXPECT_FALSE(manager->initialised());
    EXPECT_FALSE(manager->initialisationFailed());
    EXPECT_TRUE(options->embedded->enabled);
}

TEST_F(HostInterface, OnlyAHostUnderAnAllowedDomainIsNotForeign)
{
    // The flag says whether the host counts as foreign. Case, port and path don't matter in the
    // first address. The others fail in turn for lacking a subdomain, having the domain in
    // mid-host, a scheme other than HTTP, a real host behind the @, a user name even before a good
    // host, and a backslash, which browsers read as a slash, so that the host ends before it.
    const std::pair<const char*, bool> foreign[]{{"HTTPS://www.Ordwyn.localhost:8080/a?b", false},
        {"http://ordwyn.localhost/", true}, {"http://www.ordwyn.localhost.evil.example/", true},
        {"ftp://www.ordwyn.localhost/", true}, {"http://a.ordwyn.localhost:x@evil.example/", true},
        {"http://u@a.ordwyn.localhost/", true}, {"http://evil.example\\.ordwyn.localhost/", true}};
    support::ScriptedPage page;
    for (const auto& [address, expected] : foreign) {
        // The address has to be in place before the manager asks for it, and each address gets a
        // new manager.
        page.setResult("window.location.href.toString", address);
        const auto manager = onPage();
        manager->checkEmbedded();
        EXPECT_EQ(manager->embedded(), expected) << address;
    }
}

} // namespace
