/*
 * Plays parental-guidance scenes in a fully launched player: the consent and lock forms, PIN
 * entry, the padlock, forms drawn by the host and the warning banner. A scene opens a programme
 * that carries a guidance text, acts through host calls, clicks, keys and a hand-driven clock,
 * then checks the state, the showing controls and a story of events. Two sources write the story,
 * the closing event on the bus and a filter over events sent to the host, so its order tells how
 * they interleave. A PIN check is answered either from inside its own event or later by hand, and
 * both orders are covered.
 */
#include "bridge/NativeKeyEvent.h"
#include "player/beacons/StatsLogger.h"
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/fixtures/WholePlayerTest.h"
#include "player/guidance/Form.h"
#include "player/guidance/GuidanceControls.h"
#include "player/guidance/GuidanceWarning.h"
#include "player/guidance/GuidanceWarningMediator.h"
#include "player/guidance/Padlock.h"
#include "player/host/HTML5APICalls.h"
#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/IconButton.h"
#include "player/records/ExternalProperties.h"
#include "runtime/display/InputField.h"

#include <set>

namespace player {
namespace {

using runtime::DisplayObject;
using runtime::KeyCode;
using runtime::Value;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto BLOCKED = "BLOCKED_BY_GUIDANCE";
// The second entry makes the space key a play request, on which the tests that press space depend.
constexpr auto PIN_REQUIRED = R"({"guidance": {"pinRequired": true}, "controls": {"spaceControlsPlayback": true}})";

// Searches depth first and gives the first match in child order, or null. A hidden node of the
// right name doesn't end the search: its children and later siblings are still tried, so a hidden
// form can't mask a showing control of the same name.
std::shared_ptr<DisplayObject> findShowing(const std::shared_ptr<DisplayObject>& node, std::string_view name)
{
    if (node->name() == name && node->showing())
        return node;
    if (const auto container = std::dynamic_pointer_cast<runtime::Container>(node)) {
        for (const auto& child : container->children()) {
            if (auto found = findShowing(child, name))
                return found;
        }
    }
    return nullptr;
}

struct Guidance : WholePlayerTest {
    // The parameters go to the launch and the options go with the programme. The listeners are
    // added last, so what the launch and the load cause is not in the story.
    void open(std::string_view look, Fields parameters = {}, Fields options = {})
    {
        launch(parameters);
        callJson("setUIOptions", look);
        load({.guidance = "Strong language"}, options);
        // The two flags are independent and written in a fixed order, so "closed locked success"
        // means that both were set.
        SimpleEventBus::addEventListener(GuidanceEvent::CLOSED, trace.listener([this](const GuidanceEvent& event) {
            story.add(std::string("closed") + (event.locked ? " locked" : "") + (event.success ? " success" : ""));
        }));
        // A test that assigns its own onEvent replaces this one, and the story then gets no host
        // events.
        onEvent = [this](const HostEvent& event) {
            // Events outside this set, apart from userPlay, are dropped, so that a test can
            // compare the whole story exactly.
            static const std::set<std::string> TOLD{
                "guidanceshow", "guidanceLocked", "setGuidanceSkipped", "setPIN", "verify", "linkRequest"};
            if (TOLD.contains(event.type))
                story.add(event.type + " " + describe(event.data));
            else if (event.type == "userPlay")
                story.add(event.type);
            // The answer goes back while the player is still sending "verify". The story line is
            // written first, so it stands before whatever the answer sets off. With no pinOfHost
            // nobody answers, and the test must call "verified" itself.
            if (event.type == "verify" && pinOfHost)
                call("verified", event.data["verifyPIN"] == Value(*pinOfHost));
        };
    }

    void openLocked() { open(PIN_REQUIRED, {{"hasGuidancePIN", true}, {"isGuidanceLocked", true}}); }

    // Lets a second pass so that the effects can settle. Tests use call() directly where the next
    // step must come with no time between.
    void ask(std::string_view name, const Value& payload = nullptr)
    {
        call(name, payload);
        clock.advance(1s);
    }

    bool shows(std::string_view name) const { return findShowing(stage.stage(), name) != nullptr; }

    // The name must be that of the control as it shows now: a ticked box, for instance, is found
    // as OVER_16_CHECKED. A failed ASSERT leaves only this helper, and the calling test runs on.
    void press(std::string_view name)
    {
        const auto control = findShowing(stage.stage(), name);
        ASSERT_NE(control, nullptr) << name;
        stage.click(*control);
        clock.advance(1s);
    }

    // No time passes between or after the keys.
    void type(std::string_view characters)
    {
        for (const char32_t character : characters)
            stage.hitKey({.code = character, .character = character});
    }

    /// Gives the name of what then has the focus.
    std::string hit(std::uint32_t code, bool shift = false)
    {
        stage.hitKey({.code = code, .shift = shift});
        clock.advance(1s);
        const auto focus = stage->focus();
        // An input field is recognised by its type, anything else is given by its name.
        return !focus ? "nothing" : std::dynamic_pointer_cast<runtime::InputField>(focus) ? "field" : focus->name();
    }

    // Gives null if the component's sprite is of another type; the component itself must be
    // registered, as it is dereferenced unchecked.
    template <class View>
    std::shared_ptr<View> viewOf(std::string_view component) const
    {
        return std::dynamic_pointer_cast<View>(
            context()->componentRegistry().getComponent(component)->observableSprite());
    }
    auto overlay() const { return viewOf<GuidanceControls>("vantor.guidanceControls"); }
    auto banner() const { return viewOf<GuidanceWarning>("vantor.guidanceWarning"); }
    auto properties() const { return store().getData(ApplicationContext::EXTERNAL_PROPERTIES); }

    // Tests with several stages call take(), which starts the story afresh for the next one.
    support::Trace story;
    /// With it, the host answers from inside "verify".
    std::optional<std::string> pinOfHost;
};

TEST_F(Guidance, ConsentAndTheChoiceOfNoLockLeadToPlayback)
{
    open(PIN_REQUIRED);
    EXPECT_EQ(find(Control::OVER_16_UNCHECKED), nullptr) << "the forms are built only once one is wanted";
    ask("play");
    EXPECT_EQ(last("screenReaderAlert"),
        "parental guidance lock     strong language yes i am aged 16 or over checkbox unchecked");

    const auto tickBox = find(Control::OVER_16_UNCHECKED);
    const double restingY = tickBox->y();
    // Two refusals in a row must move the box by 42 once, not by 84: the room for the error is not
    // added again while the error is showing.
    press(Control::AGE_CONSENT_FORM_CONTINUE);
    press(Control::AGE_CONSENT_FORM_CONTINUE);
    EXPECT_TRUE(overlay()->showError());
    EXPECT_EQ(tickBox->y(), restingY + 42);

    press(Control::OVER_16_UNCHECKED);
    // Closing gives up the play request even though the box is ticked. On the next request the
    // tick is still there, but the error and its 42 pixels are gone.
    press(Control::AGE_CONSENT_FORM_CLOSE);
    EXPECT_EQ(state(), "READY");
    ask("play");
    EXPECT_EQ(tickBox->y(), restingY);
    EXPECT_TRUE(shows(Control::OVER_16_CHECKED));

    press(Control::AGE_CONSENT_FORM_CONTINUE);
    // The link tells the host and leaves the form open, otherwise the next press would find no
    // control.
    press(Control::PG_LOCK_FORM_INFO_LINK);
    press(Control::PG_LOCK_FORM_PLAY);
    // The "closed locked" line comes from the Close button further up. The press that plays adds
    // no closing line, just the skip and then userPlay.
    EXPECT_THAT(story.lines(),
        ElementsAre(
            "closed locked", R"(linkRequest {type: "PGinfo"})", "setGuidanceSkipped {skipped: true}", "userPlay"));
    EXPECT_EQ(state(), "PLAYING");
    EXPECT_FALSE(overlay()->showing());
}

TEST_F(Guidance, SetUpFromThePadlockLocksThoughAnEarlierOneOfferedToPlay)
{
    open(PIN_REQUIRED);
    ask("play");
    press(Control::OVER_16_UNCHECKED);
    press(Control::AGE_CONSENT_FORM_CONTINUE);
    press(Control::PG_LOCK_FORM_TURN_ON);
    // Three digits are one too few for a new PIN: the form shows its error and empties the field.
    type("123");
    press(Control::SETUP_PIN_FORM_ACTIVATE_AND_PLAY);
    EXPECT_TRUE(overlay()->showError());
    EXPECT_EQ(overlay()->enteredPin(), "");
    // Escape with two digits typed sets no PIN, and the closing event carries neither flag.
    type("99");
    hit(KeyCode::ESCAPE);
    EXPECT_THAT(story.take(), ElementsAre("setGuidanceSkipped {skipped: true}", "closed"));

    // Consent was given earlier, so the padlock leads straight to the lock choice. Nothing was
    // waiting to play this time, hence no Play button, although the same form had one before.
    press(Control::PADLOCK_UNLOCKED);
    EXPECT_FALSE(shows(Control::PG_LOCK_FORM_PLAY));
    press(Control::PG_LOCK_FORM_TURN_ON);
    // The letter is dropped and the fifth digit finds the field full: 12x345 becomes 1234, as
    // setPIN shows.
    type("12x345");
    press(Control::SETUP_PIN_FORM_ACTIVATE_AND_LOCK);
    EXPECT_THAT(story.take(),
        ElementsAre("setGuidanceSkipped {skipped: true}", R"(setPIN {PIN: "1234"})", "closed locked success"));
    EXPECT_EQ(state(), "READY");
    EXPECT_TRUE(shows(Control::PADLOCK_LOCKED));
}

TEST_F(Guidance, ThePadlockUnlocksWithTheRightPinAndLocksAtOnce)
{
    openLocked();
    pinOfHost = "1234";
    press(Control::PADLOCK_LOCKED);
    press(Control::FORGOTTEN_PIN);
    // The host answers false at once. The next "verify" carries 1234, so the refused digits were
    // gone before the new ones were typed; had they stayed, the full field would have sent 4321
    // again.
    type("4321");
    press(Control::ENTER_PIN_FORM_UNLOCK);
    EXPECT_TRUE(overlay()->showError());
    type("1234");
    press(Control::ENTER_PIN_FORM_UNLOCK);
    EXPECT_EQ(state(), "READY");
    EXPECT_TRUE(properties()->guidancePINPassed);

    // Locking again needs neither PIN nor form: one press tells the host, and the play request
    // below is blocked straight away.
    press(Control::PADLOCK_UNLOCKED);
    EXPECT_THAT(story.lines(),
        ElementsAre(R"(linkRequest {type: "managePIN"})", R"(verify {verifyPIN: "4321", lockClicked: true})",
            R"(verify {verifyPIN: "1234", lockClicked: true})", "closed success", "guidanceLocked {locked: true}"));
    ask("play");
    EXPECT_EQ(state(), BLOCKED);
}

TEST_F(Guidance, ALateOrLaterAnswerStartsNothing)
{
    openLocked();
    ask("play");
    // The form is closed before its answer comes. The late refusal must not be kept and shown as
    // an error by the form that the padlock opens next.
    press(Control::ENTER_PIN_FORM_PLAY);
    press(Control::ENTER_PIN_FORM_CLOSE);
    ask("verified", false);

    press(Control::PADLOCK_LOCKED);
    EXPECT_FALSE(overlay()->showError());
    // This form was opened by the padlock, so the right PIN unlocks and nothing more. The play
    // request from the closed form must not come back to life.
    press(Control::ENTER_PIN_FORM_UNLOCK);
    ask("verified", true);
    EXPECT_EQ(state(), "READY");

    // The same with a positive answer: Escape withdraws the request, and a "verified" that arrives
    // afterwards must not start playback.
    press(Control::PADLOCK_UNLOCKED);
    ask("play");
    press(Control::ENTER_PIN_FORM_PLAY);
    hit(KeyCode::ESCAPE);
    ask("verified", true);
    EXPECT_EQ(state(), "READY");
    EXPECT_THAT(heard({"userPlay", "playing"}), IsEmpty());
}

// Crosses five moments with seven requests, 35 runs in all, each on a freshly opened locked
// player.
TEST_F(Guidance, NoRequestAtAnyMomentPlaysALockedProgramme)
{
    const auto payload = Value::record({{"playlistUrl", PLAYLIST_URL}, {"mediationUrl", MEDIATION_URL}});
    const std::pair<std::string_view, std::function<void()>> moments[]{
        {"ready", [] {}},
        {"blocked", [&] { ask("play"); }},
        {"loading", [&] { call("setPlaylistOptions", payload); }},
        {"loading after an open programme",
            [&] {
                // This first programme has no guidance, so nothing holds it back; the load that
                // follows must not inherit that freedom.
                callJson("setPlaylistObject", R"({"playlist": {"items": [{"vpid": "p01"}]}})");
                clock.advance(1s);
                call("setPlaylistOptions", payload);
            }},
        {"locked during a pause",
            [&] {
                // Playback is allowed here until the lock returns during the pause. The events are
                // cleared at the end because the rightful "playing" would otherwise fail the
                // check.
                callJson("updateGuidance", R"({"guidancePINPassed": true})");
                ask("play");
                ask("pause");
                callJson("updateGuidance", R"({"guidancePINPassed": false})");
                events.clear();
            }},
    };
    const std::pair<std::string_view, std::function<void()>> requests[]{
        {"play", [&] { call("play"); }},
        {"seek", [&] { call("currentTime", 20); }},
        {"play twice and seek",
            [&] {
                // The second play follows with no time between, and the seek comes a second later,
                // when the form has had time to open.
                call("play");
                ask("play");
                call("currentTime", 20);
            }},
        {"space", [&] { stage.hitKey({.code = KeyCode::SPACE}); }},
        {"cast", [&] { callJson(HTML5APICalls::CAST_ITEM, R"({"identifier": "p01"})"); }},
        {"autoplay", [&] { load({.guidance = "Strong language"}, {{"autoPlay", true}}); }},
        {"object",
            [&] {
                callJson("setPlaylistObject",
                    R"({"playlist": {"guidance": "Violence", "items": [{"vpid": "p01"}]}, "options": {"autoPlay": true}})");
            }},
    };
    for (const auto& [moment, reach] : moments) {
        for (const auto& [request, make] : requests) {
            openLocked();
            events.clear();
            reach();
            make();
            // Three seconds give a delayed start the chance to betray itself.
            clock.advance(3s);
            EXPECT_THAT(heard({"playing", "ccRequest"}), IsEmpty()) << request << " when " << moment;
        }
    }
}

TEST_F(Guidance, TheHostMayUnloadThePlayerInsideVerify)
{
    openLocked();
    ask("play");
    // Replaces the fixture's handler, so the player is unloaded while its own Enter key is still
    // being handled. The second that hit() lets pass afterwards would bring out any work left
    // behind.
    onEvent = [this](const HostEvent& event) {
        if (event.type == "verify")
            unload();
    };
    hit(KeyCode::ENTER);
    EXPECT_THAT(heard({"verify", "playing"}), ElementsAre("verify"));
}

TEST_F(Guidance, TheFieldKeepsItsCaretAtTheEndAndItsDigitsOutOfSight)
{
    openLocked();
    ask("play");
    const auto field = std::dynamic_pointer_cast<runtime::InputField>(stage->focus());
    ASSERT_NE(field, nullptr);

    // Home and Delete change nothing, so 3 is appended to give 123. Neither the click near the
    // left edge nor Ctrl+A moves or selects, so Backspace takes just the 3. Of the pasted "7 8-9"
    // the digits 7 and 8 fill the field and 9 is too many: 1278.
    type("12");
    hit(KeyCode::HOME);
    hit(KeyCode::DELETE);
    type("3");
    stage.click({field->stageBounds().x + 5, stage.centreOf(*field).y});
    stage.hitKey({.code = 'A', .control = true});
    hit(KeyCode::BACKSPACE);
    field->enter("7 8-9");
    EXPECT_EQ(overlay()->enteredPin(), "1278");
    // The field's own text is one blank for each digit, so the PIN can't be read from the display.
    EXPECT_EQ(field->text(), "    ");
}

TEST_F(Guidance, SpaceOpensThePinFormWhoseFieldStandsBeforeItsControls)
{
    openLocked();
    pinOfHost = "1234";
    EXPECT_EQ(hit(KeyCode::SPACE), "field");
    EXPECT_EQ(state(), BLOCKED);

    // Here a single digit does go to the host, unlike in the form that sets a PIN. After the
    // refusal the focus stays in the field.
    type("1");
    EXPECT_EQ(hit(KeyCode::ENTER), "field");
    EXPECT_EQ(hit(KeyCode::TAB), Control::ENTER_PIN_FORM_PLAY);
    EXPECT_EQ(hit(KeyCode::TAB), Control::ENTER_PIN_FORM_CLOSE);
    // Going back from Close, the second step reaches the forgotten-PIN link and the third the
    // field.
    hit(KeyCode::TAB, true);
    EXPECT_EQ(hit(KeyCode::TAB, true), Control::FORGOTTEN_PIN);
    EXPECT_EQ(hit(KeyCode::TAB, true), "field");

    type("1234");
    // The form was opened by a play request, so lockClicked is false and the right PIN goes on to
    // play. The focus is empty because the form is gone.
    EXPECT_EQ(hit(KeyCode::ENTER), "nothing");
    EXPECT_THAT(story.lines(),
        ElementsAre(R"(verify {verifyPIN: "1", lockClicked: false})",
            R"(verify {verifyPIN: "1234", lockClicked: false})", "userPlay"));
    EXPECT_EQ(state(), "PLAYING");
}

TEST_F(Guidance, ThePadTypesInFullScreenUnreportedAndOutlivesADpiChange)
{
    openLocked();
    ask("play");
    const auto form = std::dynamic_pointer_cast<Form>(find(Control::ENTER_PIN_FORM_PLAY)->parent());
    const int heightWithoutPad = form->panelHeight();
    stage->setDisplayState(runtime::DisplayState::FullScreenInteractive);
    clock.advance(1s);
    EXPECT_EQ(form->panelHeight(), heightWithoutPad + 180);

    // Backspace on an empty field does nothing. Then 1 and 0 are typed, the 0 is taken back, 2, 3
    // and 4 complete 1234, and 5 is too many.
    for (const auto* key : {"backspace", "1", "0", "backspace", "2", "3", "4", "5"})
        press(std::string("pin_pad_") + key);
    EXPECT_EQ(overlay()->enteredPin(), "1234");
    // Presses on the pad must not be reported like those of other buttons, as the names of the
    // keys would spell out the PIN.
    EXPECT_EQ(StatsLogger::lastAction(), "");

    // No check was sent, so this bare refusal shows the error but leaves the digits; Backspace
    // below therefore turns 1234 into 123.
    ask("verified", false);
    DPIcalculator::setDPIAdjust(3);
    clock.advance(1s);
    EXPECT_TRUE(overlay()->showError());
    EXPECT_NEAR(form->stageBounds().height, 1080, 1) << "shrunk to fit";
    EXPECT_EQ(hit(KeyCode::TAB), "pin_pad_1");
    press(Control::PIN_PAD_BACKSPACE);
    EXPECT_EQ(hit(KeyCode::TAB), Control::FORGOTTEN_PIN);
    EXPECT_EQ(overlay()->enteredPin(), "123");
}

TEST_F(Guidance, AnExitRequestClosesAnOpenFormAndGoesNoFurther)
{
    openLocked();
    // The low priority puts this listener behind the player's own. It hears the request only if
    // the player has let it pass.
    stage->addEventListener(
        bridge::NativeKeyEvent::BACK_OR_EXIT, trace.listener([this] { story.add("exit"); }), runtime::Capture::No, -1);
    ask("play");
    // False means that the request was cancelled: it was used up in closing the form. With no form
    // open, the second one passes and is told as "exit".
    EXPECT_FALSE(stage->dispatchEvent(bridge::NativeKeyEvent()));
    EXPECT_EQ(state(), "READY");
    EXPECT_TRUE(stage->dispatchEvent(bridge::NativeKeyEvent()));
    EXPECT_THAT(story.lines(), ElementsAre("closed locked", "exit"));
}

TEST_F(Guidance, TheHostGuidesWhereTheFormsHaveNoRoomOrAreUnwanted)
{
    openLocked();
    // Nothing is open yet, so this answer must leave no trace: the story below starts with the
    // first guidanceshow.
    ask("guidanceClosed", true);
    // At a height of 309 the player's own forms don't fit, so the host is asked to guide instead
    // while the state is still blocked.
    stage.resize({640, 309});
    ask("play");
    EXPECT_FALSE(overlay()->showing());
    EXPECT_EQ(state(), BLOCKED);
    EXPECT_EQ(last("guidanceshow")["guidance"], "Strong language");
    // The text "true" counts as success just as the boolean does.
    ask("guidanceClosed", "true");

    stage.resize({640, 360});
    callJson("setUIOptions", R"({"guidance": {"useFlashGuidance": false}})");
    clock.advance(1s);
    // Two presses, yet the story holds a single guidanceshow with lockClicked true.
    press(Control::PADLOCK_LOCKED);
    press(Control::PADLOCK_LOCKED);
    ask("guidanceClosed", false);
    ask("play");
    EXPECT_THAT(story.lines(),
        ElementsAre(testing::EndsWith("lockClicked: false}"), "closed locked success",
            testing::EndsWith("lockClicked: true}"), "closed locked", testing::EndsWith("lockClicked: false}")));
}

TEST_F(Guidance, ASoftKeyboardLiftsTheOverlayFromItsRestingPlace)
{
    openLocked();
    ask("play");
    ask("SoftKeyboardWrapperEvent.ACTIVATE", Value::record({{"height", 100}}));
    // The lift is half the keyboard's height, 80.5 taken to 81, and is measured from the resting
    // place. Added to the lift for 100 it would come out larger.
    ask("SoftKeyboardWrapperEvent.ACTIVATE", Value::record({{"height", 161}}));
    EXPECT_EQ(overlay()->y(), -81);
    ask("SoftKeyboardWrapperEvent.DEACTIVATE", Value::record());
    EXPECT_EQ(overlay()->y(), 0);

    ask("SoftKeyboardWrapperEvent.ACTIVATE", Value::record({{"height", 100}}));
    // No DEACTIVATE is sent here: the overlay must find its resting place by itself once the focus
    // has left the field.
    EXPECT_EQ(hit(KeyCode::ENTER), "nothing");
    EXPECT_EQ(overlay()->y(), 0);
}

TEST_F(Guidance, TheBannerFollowsTheStateAndTheOptions)
{
    // The cases run in order on one player, so the flags of one may meet those of the next: the
    // eighth sets guidanceSkipped to false after the seventh has set it to true.
    struct Case {
        std::string_view look;
        std::string_view flags;
        std::string state;
        std::string_view expected;
    };
    const std::array<Case, 11> cases{{
        {"{}", "{}", "READY", "banner"},
        {"{}", "{}", "PAUSED", "banner"},
        {"{}", "{}", "WAITING", ""},
        {"{}", "{}", "FULLY_STOPPED", "banner"},
        {R"({"controls": {"availableOnMediaEnded": true}})", "{}", "FULLY_STOPPED", ""},
        {PIN_REQUIRED, "{}", "READY", "banner"},
        {"{}", R"({"guidanceSkipped": true})", "READY", "banner padlock"},
        {"{}", R"({"guidanceSkipped": false, "hasGuidancePIN": true})", BLOCKED, "banner padlock"},
        {"{}", "{}", "ERROR", ""},
        {R"({"cta": {"enabled": false}})", "{}", "READY", ""},
        {R"({"cta": {"enabled": true}, "guidance": {"enabled": false}})", "{}", "READY", ""},
    }};
    open("{}");
    EXPECT_EQ(banner()->stageBounds(), (runtime::Rectangle{80, 280, 280, 80}));
    for (const auto& [look, flags, playerState, expected] : cases) {
        callJson("setUIOptions", look);
        callJson("updateGuidance", flags);
        // The state is written straight into the store, so that ERROR or WAITING needs no real
        // cause.
        store().setData(ApplicationContext::PLAYER_STATE, playerState);
        stage.runFrames(2);
        // A padlock without its banner would give " padlock" with a leading blank, which matches
        // no case.
        EXPECT_EQ(std::string(banner()->showing() ? "banner" : "") + (banner()->padlock()->showing() ? " padlock" : ""),
            expected)
            << playerState << " " << look << " " << flags;
    }
}

TEST_F(Guidance, TheBannerShowsOnceOverAPlaylistThatStartsByItself)
{
    open("{}", {}, {{"autoPlay", true}});
    EXPECT_TRUE(shows(Control::CLOSE_GUIDANCE_WARNING));
    EXPECT_EQ(last("screenReaderAlert"), "strong language");
    clock.advance(8s);
    EXPECT_TRUE(banner()->showing());
    clock.advance(3s);
    EXPECT_FALSE(banner()->showing());
    // Resuming the same programme must not bring the banner back.
    ask("pause");
    ask("play");
    EXPECT_FALSE(banner()->showing());

    // A new programme earns a new showing, at full opacity whatever the end of the last one left
    // behind.
    load({.guidance = "Flashing images"}, {{"autoPlay", true}});
    EXPECT_EQ(banner()->alpha(), 1);
    press(Control::CLOSE_GUIDANCE_WARNING);
    EXPECT_FALSE(banner()->showing());
    EXPECT_EQ(stage->focus(), nullptr) << "the hidden button has left the focus ring";
}

TEST_F(Guidance, ANewDurationStartsTheRedBannersWaitAnew)
{
    open("{}", {}, {{"autoPlay", true}});
    clock.advance(8s);
    const auto mediator = context()->componentRegistry().getComponent(GuidanceWarningMediator::COMPONENT_NAME);
    dynamic_cast<GuidanceWarningMediator&>(*mediator).setGuidanceDuration(5s);
    // 12.9 seconds after the start the banner is still there, though the default wait ends within
    // 11. The new 5 seconds count from the moment they were set, not from the start.
    clock.advance(4900ms);
    EXPECT_TRUE(banner()->showing());
    clock.advance(1s);
    EXPECT_FALSE(banner()->showing());
}

TEST_F(Guidance, TheRedBannersTimerSparesTheBannerAtTheEnd)
{
    open("{}", {}, {{"autoPlay", true}});
    // The programme ends while the red banner's timer is still running. Twenty seconds outlast
    // that timer, which must not hide the banner now standing for the end state.
    store().setData(ApplicationContext::PLAYER_STATE, "FULLY_STOPPED");
    call("stop");
    clock.advance(20s);
    EXPECT_TRUE(banner()->showing());
    EXPECT_FALSE(banner()->continuousPlay());
}

} // namespace
} // namespace player
