/*
 * Drives a launched player through its host calls, its store and a fake clock, and checks what is
 * laid over the picture: the large play button, the waiting spinner and the error panel with its
 * retry button. The fixture finds a view by the name of its layer, and its helpers write a state
 * or an error to the store and then run frames, so that the views have caught up before they are
 * read. Some tests set the state by hand to look at one view alone; others break the media server
 * and follow the failure through to a retry. Taking the trace empties it, so each check covers
 * only what happened since the last one.
 */
#include "playback/errors/QuelmError.h"
#include "player/context/PlayerStateConstants.h"
#include "player/context/SimpleEventBus.h"
#include "player/fixtures/WholePlayerTest.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/TextButton.h"
#include "player/overlays/CtaView.h"
#include "player/overlays/ErrorTranslator.h"
#include "player/records/Playlist.h"
#include "support/ScriptedAdaptive.h"

namespace player {
namespace {

using runtime::Rectangle;
using runtime::Value;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using State = PlayerStateConstants;

// The constructor launches the player, so a test body may load media or write to the store at
// once.
struct Overlays : WholePlayerTest {
    Overlays()
    {
        launch();
        callJson("setUIOptions", R"({"colour": "#F54897"})");
    }

    template <class View = ObservableSprite>
    View& viewIn(std::string_view layer) const
    {
        // The view is the first child of its layer. Casting to a reference throws std::bad_cast
        // when that child has another type, so a rearranged display tree fails the test at this
        // point instead of giving it the wrong view.
        return dynamic_cast<View&>(*dynamic_cast<runtime::Container&>(*find(layer)).childAt(0));
    }
    CtaView& cta() const { return viewIn<CtaView>("ctaContainer"); }
    ObservableSprite& spinner() const { return viewIn("bufferContainer"); }
    ObservableSprite& errorPanel() const { return viewIn("errorContainer"); }
    TextButton& retryButton() const { return dynamic_cast<TextButton&>(*find(Control::ERROR_RETRY)); }

    void enter(std::string_view state)
    {
        // Two frames are run after the write because callers read the views as soon as this
        // returns.
        store().setData(ApplicationContext::PLAYER_STATE, std::string(state));
        stage.runFrames(2);
    }

    void raise(int code, std::string_view severity = playback::Severity::CRITICAL)
    {
        // Only the error is written here, not the player state. A test that expects the panel must
        // enter the error state itself.
        const auto error = std::make_shared<playback::QuelmError>();
        error->code = code;
        error->severity = severity;
        store().setData(ApplicationContext::PLAYER_ERROR, error, true);
        stage.runFrames(2);
    }

    /// From now on the trace tells what that control asks of the tab ring.
    void traceTabRing(const IAccessibleComponent& control)
    {
        // The type is captured by value because it ends with its pass of the loop. The control is
        // captured by reference and compared by address, so it has to live as long as the
        // listeners do.
        for (const auto type : {AccessibleComponentEvent::REGISTER, AccessibleComponentEvent::DEREGISTER}) {
            SimpleEventBus::addEventListener(type, trace.listener([&, type](const AccessibleComponentEvent& event) {
                if (event.component.get() == &control)
                    trace.add(type == AccessibleComponentEvent::REGISTER ? "join" : "leave");
            }));
        }
        // Focus requests are heard on the stage, while joining and leaving are heard on the event
        // bus. Both write to the same trace, which is what lets a test check their order.
        stage->addEventListener(RequestFocusEvent::REQUEST, trace.listener([&](const RequestFocusEvent& event) {
            if (event.component.get() == &control)
                trace.add("focus");
        }));
    }

    // A failed ASSERT_EQ leaves only this helper and the calling test goes on. The macro also
    // needs the function to return void.
    void playUntil(double second, bool hasSecondSupplier = false)
    {
        load({.clip = {.durationS = 600}, .hasSecondSupplier = hasSecondSupplier}, {{"autoPlay", true}});
        // The seek comes before the two seconds of clock, so the position ends a little past the
        // requested second. Tests therefore read position() instead of reusing the number they
        // passed.
        call("currentTime", second);
        clock.advance(2s);
        ASSERT_EQ(state(), State::PLAYING);
    }

    double position() const { return store().getData(ApplicationContext::CURRENT_TIME); }
};

TEST_F(Overlays, ThePlayButtonTakesAPressAnywhereAndAsksForTheFocusWhenItReturns)
{
    // These frames run before the listeners are added, so what settles after the launch stays out
    // of the trace.
    stage.runFrames(2);
    traceTabRing(cta());
    load({.clip = {.durationS = 5}});
    EXPECT_EQ(cta().accessibilityProperties()->name, "Play The programme");
    EXPECT_THAT(trace.take(), ElementsAre("join"));

    // The point lies in the upper right of the 640 by 360 stage, far from its centre, to show that
    // the press need not hit the icon.
    stage.click({500, 40});
    clock.advance(2s);
    EXPECT_THAT(heard({"userPlay", "playing"}), ElementsAre("userPlay", "playing"));
    // Only the last entry matters here: whatever else the start of playback causes, the button
    // must end up outside the tab ring.
    EXPECT_EQ(trace.take().back(), "leave");

    // Two seconds have gone by already, so six more run well past the end of the five second clip.
    clock.advance(6s);
    ASSERT_EQ(state(), State::FULLY_STOPPED);
    // The order counts: the button is in the ring again before it asks for the focus.
    EXPECT_THAT(trace.take(), ElementsAre("join", "focus"));

    // Showing and being in the tab ring are separate. In this state the button stays on screen but
    // can't be reached by tabbing.
    enter(State::BLOCKED_BY_GUIDANCE);
    EXPECT_TRUE(cta().showing());
    EXPECT_EQ(trace.take().back(), "leave");
}

TEST_F(Overlays, ThePlayButtonShowsOnlyWhereNothingElseCanStartPlayback)
{
    load();
    // The same paused state is tried with two clips. One that is not live keeps the button hidden,
    // and a live one shows it.
    enter(State::PAUSED);
    EXPECT_FALSE(cta().showing());
    load({.clip = {.live = true}});
    enter(State::PAUSED);
    EXPECT_TRUE(cta().showing());

    // Once the controls stay available after the media has ended, the button is no longer needed
    // in the stopped state.
    callJson("setUIOptions", R"({"controls": {"availableOnMediaEnded": true}})");
    enter(State::FULLY_STOPPED);
    EXPECT_FALSE(cta().showing());
    // Switching the button off wins even in the ready state.
    callJson("setUIOptions", R"({"cta": {"enabled": false}})");
    enter(State::READY);
    EXPECT_FALSE(cta().showing());
}

TEST_F(Overlays, MiniModeHasASmallButtonAtAnyDpiAndAGroundThatFollowsIt)
{
    load();
    // Measured before mini mode and at a DPI multiplier of 1, as the base for the later
    // comparison.
    const double fullIconWidth = cta().icon()->width();
    callJson("setUIOptions", R"({"miniMode": {"enabled": true}, "poster": {"enabled": false}})");
    DPIcalculator::setDPImultiplier(1.5);
    stage.runFrames(2);
    // The button sits in the lower left corner: 270 plus its height of 90 gives the stage height
    // of 360.
    EXPECT_EQ(cta().childAt(0)->stageBounds(), (Rectangle{0, 270, 90, 90}));
    // The icon grows with the DPI and shrinks for mini mode, so one that was 100 wide becomes 100
    // * 1.5 * 0.8 = 120. A pixel of rounding is allowed.
    EXPECT_NEAR(cta().icon()->width(), fullIconWidth * 1.5 * 0.8, 1);

    const auto ground = [&] {
        // A ground with nothing drawn reads as 0, which is what the last check expects once mini
        // mode is off. A first figure with anything but a solid fill makes std::get throw.
        const auto& figures = viewIn<runtime::Shape>("backgroundContainer").graphics().figures();
        using Fill = runtime::Graphics::Fill;
        return figures.empty() ? 0 : std::get<runtime::SolidFill>(std::get<Fill>(figures[0].style)).colour.rgb();
    };
    EXPECT_EQ(ground(), 0x808080);
    enter(State::PLAYING);
    EXPECT_EQ(ground(), 0xFFFFFF);
    callJson("setUIOptions", R"({"miniMode": {"enabled": false}})");
    enter(State::READY);
    EXPECT_EQ(ground(), 0);
}

TEST_F(Overlays, TheSpinnerShowsAfterItsDelayAndLeavesNothingRunning)
{
    load();
    // Written without enter(), whose frames would come between the change of state and the delay
    // counted here.
    store().setData(ApplicationContext::PLAYER_STATE, std::string(State::WAITING));
    clock.advance(749ms);
    EXPECT_FALSE(spinner().visible());
    // By the second check 1498 ms have passed since the first wait began but only 749 since this
    // one. One more millisecond completes the delay of 750.
    store().setData(ApplicationContext::PLAYER_STATE, std::string(State::LOADING_PLAYLIST));
    clock.advance(749ms);
    EXPECT_FALSE(spinner().visible()) << "another kind of wait starts the delay again";
    clock.advance(1ms);
    EXPECT_TRUE(spinner().visible());

    // The delay applies only to appearing. A spinner already on screen stays there when one kind
    // of wait follows another.
    enter(State::WAITING);
    EXPECT_TRUE(spinner().showing());
    // A 60 by 60 spinner centred on the stage: (640 - 60) / 2 = 290 and (360 - 60) / 2 = 150.
    EXPECT_EQ((Rectangle{spinner().x(), spinner().y(), spinner().width(), spinner().height()}),
        (Rectangle{290, 150, 60, 60}));

    enter(State::READY);
    clock.advance(10s);
    EXPECT_FALSE(spinner().showing());
    // An idle clock means that no timer is left behind, neither the delay nor the animation.
    EXPECT_TRUE(clock.idle());
}

TEST_F(Overlays, TheSpinnerWaitsForACastDeviceButNotForTheViewersChoiceOfOne)
{
    load();
    // Two seconds are far more than the delay, so the spinner is held back by the cast state and
    // isn't merely late.
    callJson("ccInfo", R"({"state": "ATTEMPTING_CAST"})");
    enter(State::BLOCKED_BY_CASTING);
    clock.advance(2s);
    EXPECT_FALSE(spinner().visible());
    // The player state doesn't change here. The new cast state alone has to start the delay.
    callJson("ccInfo", R"({"state": "CONNECTING"})");
    clock.advance(750ms);
    EXPECT_TRUE(spinner().visible());
}

TEST_F(Overlays, ErrorsAreWordedByTheirCode)
{
    // The expected text joins title, secondary line and recovery label with bars. An absent part
    // leaves its place empty, so 1007, which has only a title, ends in two bars.
    const std::pair<int, std::string_view> cases[]{
        {1004, "This content is not available to play yet.|Please try again later.|"},
        {1007, "This content is no longer available.||"},
        {1040, "This content is not available.||More from the Ordwyn"},
        {3025, "It appears your network is not available at this time.||Try again"},
        {9, "This content doesn't seem to be working.|Please try again later.|"},
    };
    for (const auto& [code, words] : cases) {
        const auto error = ErrorTranslator::convertToVantorerror(code);
        // The title is read with no fallback, so every code must yield one. The other two parts
        // are optional.
        EXPECT_EQ(*error.title + "|" + error.secondary.value_or("") + "|" + error.recovery.value_or(""), words);
    }
}

TEST_F(Overlays, TheErrorPanelShowsCriticalErrorsUntilTheStateMovesOn)
{
    load();
    traceTabRing(retryButton());
    // Two things keep the panel away in turn: first a severity below critical, then a critical
    // error during a recovery attempt.
    raise(3024, playback::Severity::ERROR);
    EXPECT_FALSE(errorPanel().showing());
    enter(State::ERROR_RECOVERY_ATTEMPT);
    raise(3024);
    EXPECT_FALSE(errorPanel().showing());

    enter(State::ERROR);
    raise(3024);
    // At a width of 250 the button keeps 15 pixels free on both sides, which leaves it 220.
    stage.resize({250, 360});
    stage.runFrames(3);
    EXPECT_EQ(retryButton().stageBounds().x, 15);
    EXPECT_EQ(retryButton().width(), 220);

    // The error isn't raised again after the dialog is switched back on, so the panel must have
    // kept it.
    callJson("setUIOptions", R"({"errorDialog": {"enabled": false}})");
    stage.runFrames(2);
    EXPECT_FALSE(errorPanel().showing());
    callJson("setUIOptions", R"({"errorDialog": {"enabled": true}})");
    stage.runFrames(2);
    EXPECT_TRUE(retryButton().showing());

    // A message from the host replaces the error on the panel and offers nothing to retry.
    call("showError", "From the host");
    stage.runFrames(2);
    EXPECT_TRUE(errorPanel().showing());
    EXPECT_FALSE(retryButton().showing());
    enter(State::READY);
    EXPECT_FALSE(errorPanel().showing());
    // The button joins with the critical error, leaves when the dialog is switched off, joins when
    // it is switched on and leaves for the host's message. The errors that were not shown add no
    // entry.
    EXPECT_THAT(trace.take(), ElementsAre("join", "leave", "join", "leave"));
}

TEST_F(Overlays, ContentThatMayNotBeEmbeddedLinksToItsOwnPage)
{
    callJson("setUIOptions", R"({"embedded": {"enabled": true}})");
    load({.embeddable = false});
    // The playlist has no page of its own yet, so this press must not send a link request with
    // nothing in it.
    stage.click(retryButton());
    EXPECT_THAT(heard({"linkRequest"}), IsEmpty());

    // The address is written into the playlist already in the store and no change is announced, so
    // the button has to look it up at the moment of the press.
    store().getData(ApplicationContext::PLAYLIST)->alternateHref = "http://page/";
    // This press goes through focusActivated, so the keyboard's way in is covered besides the
    // mouse click above.
    retryButton().focusActivated();
    EXPECT_EQ(describe(last("linkRequest")), R"({type: "playlistRedirect", url: "http://page/"})");
    EXPECT_TRUE(errorPanel().visible());
}

TEST_F(Overlays, TryingAgainAfterAnOutagePlaysFromTheStart)
{
    playUntil(30);
    // Dropping ends the present connection and refusing turns away the attempts to reconnect. The
    // 90 seconds let those attempts run out.
    media.server().refuses().drop();
    clock.advance(90s);
    // No http answer has been given so far, and the failure counts as an outage. Tests that answer
    // the status address first get 3024 for the same broken connection.
    ASSERT_EQ(last("error")["code"], Value(3025));

    media.server().accepts();
    http.respond("http", [](const runtime::HttpRequest&) { return support::HttpAnswer{.body = "status=up"}; });
    clock.advance(6s);
    ASSERT_TRUE(retryButton().showing());
    stage.click(retryButton());
    clock.advance(2s);

    EXPECT_EQ(state(), State::PLAYING);
    EXPECT_FALSE(errorPanel().showing());
    // Playback had passed 30 seconds, so a position below 3 after two seconds of clock means a
    // fresh start and not a resume.
    EXPECT_LT(position(), 3);
}

TEST_F(Overlays, TryingAgainAfterTooLittleBandwidthPlaysFromTheStart)
{
    support::ScriptedAdaptive cdn;
    cdn.serve({.items = {{400, 640, 360}}, .downloadDuration = 3});
    // The start time of 20 tells the outcomes apart: a retry that used it again, or went back to
    // where playback stopped, could not end below 3.
    callJson("setPlaylistObject", R"({"playlist": {"items": [{"href": "http://cdn.example/index.f4m"}]},
        "options": {"autoPlay": true, "startTime": 20}})");
    clock.advance(10s);
    cdn.stream().runDry();
    clock.advance(4s);
    ASSERT_EQ(last("error")["code"], Value(4038));
    ASSERT_TRUE(retryButton().showing());

    stage.click(retryButton());
    clock.advance(2s);
    EXPECT_EQ(state(), State::PLAYING);
    EXPECT_FALSE(errorPanel().showing());
    EXPECT_LT(position(), 3);
}

TEST_F(Overlays, TryingAgainReloadsAnObjectPlaylistAtItsPositionHoweverOftenThatFails)
{
    load({.clip = {.durationS = 600}});
    // With the status address answering, the lost connection is reported as 3024 and not as an
    // outage.
    http.answerPrefix("http://www.ordwyn.localhost/dorvak/", {.body = "status=up"});
    callJson("setPlaylistObject", R"({"playlist": {"items": [{"vpid": "p01", "duration": 600}]},
        "options": {"autoPlay": true, "startTime": 30}})");
    clock.advance(10s);
    ASSERT_EQ(state(), State::PLAYING);

    // Taken before the connection is cut, as the position to return to after both retries.
    const double stoppedAt = position();
    media.server().refuses().drop();
    // The first press meets a server that still refuses and must lead back to the same error and
    // button. The second finds it accepting again. The position has to survive the failed retry.
    for (const bool isBack : {false, true}) {
        clock.advance(90s);
        ASSERT_EQ(last("error")["code"], Value(3024));
        ASSERT_TRUE(retryButton().showing());
        if (isBack)
            media.server().accepts();
        stage.click(retryButton());
    }
    // One second only, so that the time played since the resume stays within the tolerance of 2.
    clock.advance(1s);
    EXPECT_EQ(state(), State::PLAYING);
    EXPECT_FALSE(errorPanel().showing());
    EXPECT_NEAR(position(), stoppedAt, 2);
}

TEST_F(Overlays, TryingAgainResumesWhereItStoppedWhenTheLastConnectionFailedAsItResumed)
{
    playUntil(30, true);
    http.answerPrefix("http://www.ordwyn.localhost/dorvak/", {.body = "status=up"});
    const double stoppedAt = position();
    // The stream fails over to the second supplier, which fails as soon as it has started, before its first report
    // of progress.
    bool resumed = false;
    // Set after playback has begun, so the first start doesn't count. The exchange lets only the
    // next canplay cut the connection; without it the start after the retry would be cut too.
    onEvent = [&](const HostEvent& event) {
        if (event.type == "canplay" && !std::exchange(resumed, true))
            media.server().refuses().drop();
    };
    // The server drops the stream but doesn't refuse yet, because the second supplier must be able
    // to connect once.
    media.server().drop();
    clock.advance(90s);
    // Without this the test could pass with no failover having taken place.
    ASSERT_TRUE(resumed);
    ASSERT_EQ(last("error")["code"], Value(3024));
    ASSERT_TRUE(retryButton().showing());

    media.server().accepts();
    stage.click(retryButton());
    clock.advance(2s);
    EXPECT_EQ(state(), State::PLAYING);
    EXPECT_NEAR(position(), stoppedAt, 2);
}

TEST_F(Overlays, TheHostMayUnloadThePlayerInsideAPress)
{
    load();
    // The player is taken down while it is still announcing the press, so the code that sent the
    // event returns into an unloaded player.
    onEvent = [this](const HostEvent& event) {
        if (event.type == "userPlay")
            unload();
    };
    stage.click(cta());
    clock.advance(5s);
    // The one event is userPlay: playback must not start after the unload.
    EXPECT_THAT(heard({"userPlay", "playing"}), SizeIs(1));
    EXPECT_TRUE(clock.idle());
}

} // namespace
} // namespace player
