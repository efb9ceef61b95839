/*
 * Drives the kit's views and helpers on a simulated stage and clock and checks what they show and
 * announce. A test changes a view, lets frames or milliseconds pass, then compares the trace, an
 * ordered list of text lines, with what it expects. Taking the trace empties it, so the next check
 * covers just what came since, while reading its lines leaves them in place. The small fixtures
 * add the objects and listeners that a group of tests shares.
 */
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/fixtures/ViewTest.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/Buffer.h"
#include "player/kit/ClickHandler.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/IconsUtil.h"
#include "player/kit/Invalidator.h"
#include "player/kit/TextEngineTextField.h"
#include "player/kit/Tween.h"
#include "player/kit/UXConstants.h"
#include "runtime/display/TextBlock.h"

using namespace player;
using namespace runtime;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Logs its size at the start of a commit, then runs a step planted by the test, then lets the base
// class apply the changes. The line comes first, so it never includes what the step itself sets.
class TracedView final : public ObservableSprite {
public:
    TracedView(support::Trace& trace, std::string_view name)
        : _trace(trace)
    {
        setName(name);
    }

    std::function<void()> inNextCommit;

private:
    void commitProperties() override
    {
        _trace.add(name() + " " + numberText(width()) + "x" + numberText(height()) + (_changedDPI ? " dpi" : ""));
        // The member is emptied before the step runs, so a further commit that the step causes
        // does not run it again.
        if (const auto step = std::exchange(inNextCommit, nullptr))
            step();
        ObservableSprite::commitProperties();
    }

    support::Trace& _trace;
};

struct Commits : ViewTest {
    // Must be created before b: immediate mode settles owed commits in order of creation.
    const std::shared_ptr<TracedView> a = stage.add<TracedView>(trace, "a");
    const std::shared_ptr<TracedView> b = stage.add<TracedView>(trace, "b");
};

// The old position in the event is 0, the last one committed, not 5 or 6. By the time the listener
// runs, the stage already shows 7.
TEST_F(Commits, ThreeMovesInOneFrameAreOne)
{
    a->addEventListener(MoveEvent::MOVE, trace.listener([&](const MoveEvent& move) {
        trace.add("move " + numberText(move.oldX) + " to " + numberText(a->localToStage({}).x));
    }));
    for (const double x : {5, 6, 7})
        a->setX(x);
    EXPECT_EQ(a->x(), 7);
    EXPECT_EQ(a->localToStage({}).x, 0);

    stage.runFrames(2);
    EXPECT_THAT(trace.lines(), ElementsAre("a 0x0", "move 0 to 7"));
    EXPECT_TRUE(clock.idle());
}

TEST_F(Commits, AnnounceSizeThenPositionThenVisibilityAndNeverScale)
{
    GraphicsUtil::fillSprite(*a, 10, 10, 0xFFFFFF);
    trace.watch(*a, {"resize", "move", "show", "hide"});
    a->setVisible(false);
    a->setY(1);
    a->setWidth(NaN);
    stage.runFrames();
    EXPECT_THAT(trace.take(), ElementsAre("a NaNx0", "resize", "move", "hide"));
    EXPECT_FALSE(a->showing());

    // NaN is already the width, so this counts as no change. A plain comparison would miss that,
    // as NaN differs from itself, and log a second commit.
    a->setWidth(NaN);
    stage.runFrames();
    a->setWidth(50);
    stage.runFrames();
    EXPECT_THAT(trace.take(), ElementsAre("a 50x0", "resize"));
    // The width of 50 is a layout size; the drawn square stays 10 wide.
    EXPECT_EQ(a->stageBounds().width, 10);
}

TEST_F(Commits, AChangeInsideACommitWaitsForTheNextFrame)
{
    a->inNextCommit = [&] { a->setHeight(2); };
    a->setWidth(1);
    stage.runFrames();
    EXPECT_THAT(trace.take(), ElementsAre("a 1x0"));
    stage.runFrames(5);
    EXPECT_THAT(trace.take(), ElementsAre("a 1x2"));
}

// The first request settles what b owes. The second finds nothing left, and neither does the rest
// of the frame.
TEST_F(Commits, AViewChangedInAnothersCommitCanCommitInTheSameFrameAndThenOwesNothing)
{
    a->inNextCommit = [&] {
        b->setWidth(1);
        for (int ask = 0; ask < 2; ++ask)
            b->commitPending();
    };
    a->setWidth(1);
    stage.runFrames();
    EXPECT_THAT(trace.take(), ElementsAre("a 1x0", "b 1x0"));
    stage.runFrames(5);
    EXPECT_THAT(trace.take(), IsEmpty());
}

// The height set during c's commit is settled before setWidth returns. Views that owed a commit
// beforehand wait until the update is over, then go a before b although b changed first. The plain
// Invalidator takes no part and waits for a frame.
TEST_F(Commits, ImmediateModeCommitsInSettersAndThenWhatIsOwedInOrderOfCreation)
{
    const auto c = make<TracedView>(trace, "c");
    const auto untracked = make<Invalidator>(Callback<>(trace.owner(), [&] { trace.add("untracked"); }));
    b->setWidth(1);
    a->setWidth(1);
    Invalidator::commitTrackedImmediately([&] {
        untracked->invalidate();
        c->inNextCommit = [&] { c->setHeight(2); };
        c->setWidth(1);
        trace.add("update over");
    });
    EXPECT_THAT(trace.take(), ElementsAre("c 1x0", "c 1x2", "update over", "a 1x0", "b 1x0"));
    stage.runFrames(2);
    EXPECT_THAT(trace.take(), ElementsAre("untracked"));
}

// If the nested call ended the mode, a would log nothing; if the exception left it on, b would log
// a line too.
TEST_F(Commits, ImmediateModeOutlastsANestedCallButNotAnException)
{
    const auto update = [&] {
        Invalidator::commitTrackedImmediately([] {});
        a->setWidth(1);
        throw std::runtime_error("failed");
    };
    EXPECT_THROW(Invalidator::commitTrackedImmediately(update), std::runtime_error);
    b->setWidth(1);
    EXPECT_THAT(trace.take(), ElementsAre("a 1x0"));
}

// Creation order puts a first, so b is destroyed before its turn, and doomed is released in the
// middle of its own commit. The dropped view dies at the end of its statement with its width
// uncommitted.
TEST_F(Commits, ADestroyedOrDroppedViewCommitsNothing)
{
    auto doomed = make<TracedView>(trace, "doomed");
    const std::weak_ptr watch = doomed;
    doomed->inNextCommit = [&] { release(doomed); };
    a->inNextCommit = [&] { b->destroy(); };
    make<TracedView>(trace, "dropped")->setWidth(1);

    DPIcalculator::setDPImultiplier(2);
    Invalidator::commitTrackedImmediately([] {});
    b->setX(9);
    EXPECT_TRUE(comeToRest());

    EXPECT_THAT(trace.lines(), ElementsAre("a 0x0 dpi", "doomed 0x0 dpi"));
    EXPECT_EQ(b->x(), 9);
    EXPECT_EQ(b->localToStage({}).x, 0);
    EXPECT_TRUE(watch.expired());
}

// The listener reads a size as the event arrives, so a line proves both the announcement and that
// the new size was already in place.
struct Scaling : ViewTest {
    Scaling()
    {
        SimpleEventBus::addEventListener(DPIcalculator::DPI_CHANGE,
            trace.listener([this] { trace.add(std::to_string(UXConstants::BUTTON_SIZE_TOUCH())); }));
    }
};

TEST_F(Scaling, EachChangeIsAnnouncedOnceWithTheNewSizesInPlace)
{
    DPIcalculator::initDPI(132);
    EXPECT_THAT(trace.take(), IsEmpty());

    // At 264 the multiplier is 2, so a button of 33, or 44 in full screen, becomes 66 or 88.
    // Repeating true is silent, and 66 times 1.2 is 79.2, given as 79.
    DPIcalculator::initDPI(264);
    for (const bool fullscreen : {true, true, false})
        DPIcalculator::setFullscreen(fullscreen);
    DPIcalculator::setDPIAdjust(1.2);
    DPIcalculator::setDPIAdjust(1);
    EXPECT_THAT(trace.take(), ElementsAre("66", "88", "66", "79", "66"));

    // While full screen is forced, switching it off changes nothing, and 2 is already the
    // multiplier, so neither call is announced.
    DPIcalculator::forceFullScreen(true);
    DPIcalculator::setFullscreen(false);
    DPIcalculator::setDPImultiplier(2);
    DPIcalculator::forceFullScreen(false);
    EXPECT_THAT(trace.take(), ElementsAre("88", "66"));

    // The second argument keeps this change quiet. It shows with the next one, as 44 times 3.
    DPIcalculator::setDPImultiplier(3, true);
    DPIcalculator::setFullscreen(true);
    EXPECT_THAT(trace.take(), ElementsAre("132"));
}

// The multiplier is 320/132, about 2.424: 44 becomes 106.67 and rounds to 107, while the shape of
// 10 ends at 24, not 24.24.
TEST_F(Scaling, SomeSizesAreRoundedAndOthersCut)
{
    DPIcalculator::initDPI(320);
    DPIcalculator::forceFullScreen(true);

    EXPECT_EQ(UXConstants::BUTTON_SIZE_TOUCH(), 107);
    EXPECT_EQ(UXConstants::copyTextFormat().size, 32);
    EXPECT_EQ(UXConstants::FORM_CLOSE_BUTTON_SIZE(), 77);
    EXPECT_EQ(UXConstants::castingSubHeadingFormat().size, 38);
    EXPECT_NEAR(DPIcalculator::scaleForDPI(GraphicsUtil::getRectShape(10, 10))->width(), 24, 1e-9);
    EXPECT_EQ(DPIcalculator::scaleForDPI(make<ObservableSprite>())->scaleX(), 1);
}

struct Text : ViewTest {
    const std::shared_ptr<TextEngineTextField> field = TextFactory::getTextField("one two three");
};

// The field takes its size from the text, so the width of 10 has no effect, and the line break
// measures the same as a space.
TEST_F(Text, WithoutWrappingIsOneLineThatSizesTheField)
{
    const double width = field->width();
    field->setWidth(10);
    field->setText("one two\nthree");

    ASSERT_EQ(field->numLines(), 1);
    const auto& line = *field->textLines()[0];
    EXPECT_EQ(field->width(), width);
    EXPECT_DOUBLE_EQ(width, line.textWidth() + 4);
    EXPECT_DOUBLE_EQ(field->height(), line.ascent() * 1.33 + line.descent() + 4);
    EXPECT_EQ(field->baseline(), line.ascent());
}

// For a line w wide the unwrapped field is w + 4. Wrapping keeps 5 back from the text, so a field
// of w + 6 leaves w + 1 and the line fits, while w + 4 leaves w - 1 and it breaks.
TEST_F(Text, WrapsInsideGuttersAndMarginAndCountsTheFirstLineThatDoesNotFit)
{
    const double width = field->width();
    const double lineHeight = field->height() - 4;
    field->setWordWrap(true);
    field->setWidth(width + 2);
    EXPECT_EQ(field->numLines(), 1);
    field->setWidth(width);
    EXPECT_EQ(field->numLines(), 2);

    // With room for two and a half lines, numLines gives the two that fit, while textHeight
    // includes the third as well.
    field->setText("a\nb\nc\nd");
    field->setAutoSize(TextEngineTextField::AutoSize::None);
    field->setHeight(2.5 * lineHeight + 4);
    EXPECT_EQ(field->numLines(), 2);
    EXPECT_NEAR(field->textHeight(), 3 * lineHeight + 4, 1e-9);
}

// The share is the part of the spare width that lies left of the line: with 300 for text, a line
// of 100 and share 1 starts at 200.
TEST_F(Text, RightToLeftMirrorsTheAlignment)
{
    const struct {
        TextAlign align;
        bool rightToLeft;
        double shareOfSpareWidth;
    } cases[]{
        {TextAlign::Left, false, 0},
        {TextAlign::Right, false, 1},
        {TextAlign::Left, true, 1},
        {TextAlign::Right, true, 0},
        {TextAlign::Center, true, 0.5},
        {TextAlign::Justify, true, 0},
    };
    field->setWordWrap(true);
    field->setWidth(305);
    for (const auto& [align, rightToLeft, share] : cases) {
        field->setIsRightToLeft(rightToLeft);
        field->setTextFormat(UXConstants::getTextFormat(11, 0, "regular", align));
        const auto& line = *field->textLines().at(0);
        EXPECT_DOUBLE_EQ(line.x(), share * (300 - line.textWidth())) << int(align) << rightToLeft;
    }
}

struct Spinner : ViewTest {
    Spinner()
    {
        stage->addEventListener(ScreenReaderAlertEvent::SAY_ALERT,
            trace.listener([this](const ScreenReaderAlertEvent& alert) { trace.add(alert.message); }));
    }

    Rectangle ink() const { return stage.inkBounds({0, 0, 100, 100}); }

    const std::shared_ptr<Buffer> spinner = stage.add<Buffer>(80, 80, 8, 0xFFFFFF);
};

TEST_F(Spinner, TurnsOnceASecondWhileShownAndCostsNothingWhileHidden)
{
    EXPECT_TRUE(comeToRest());
    EXPECT_TRUE(ink().empty());

    spinner->setVisible(true);
    // The first frame commits the change, the other 75 turn the spinner. At 60 frames a second
    // they make 450 degrees, which reads as 90.
    stage.runFrames(1 + 75);
    EXPECT_NEAR(spinner->childAt(0)->rotation(), 90, 1e-6);
    EXPECT_THAT(trace.lines(), ElementsAre("Buffering"));

    // Hiding is a fade: ink remains after 8 frames, and showing is false once the fade has run
    // out.
    spinner->setVisible(false);
    stage.runFrames(8);
    EXPECT_FALSE(ink().empty());
    EXPECT_TRUE(comeToRest());
    EXPECT_FALSE(spinner->showing());
}

// The second show comes 5 frames into the fade-out, and the 30 frames after it leave time for a
// stale end of that fade to hide the view.
TEST_F(Spinner, ShownAgainWhileFadingItStaysAndAfterDestroyItRests)
{
    for (const bool visible : {true, false, true}) {
        spinner->setVisible(visible);
        stage.runFrames(5);
    }
    stage.runFrames(30);
    EXPECT_TRUE(spinner->showing());
    // A ring 8 thick stops short of this point, 20 in from the left; one 30 thick covers it.
    EXPECT_EQ(stage.pixel(20, 40), 0u);

    spinner->setThickness(30);
    stage.runFrames();
    EXPECT_NE(stage.pixel(20, 40), 0u);

    spinner->destroy();
    EXPECT_TRUE(comeToRest());
    EXPECT_TRUE(ink().empty());
}

using Effects = ViewTest;

// The callback must find the sprite at exactly 160, not a fraction of a frame short.
TEST_F(Effects, ASlideEndsWhereItIsTold)
{
    const auto poster = stage.add<Sprite>();
    Tween::slideEffect(*poster, 160, 1, {trace.owner(), [&] { trace.add(numberText(poster->x())); }});
    stage.runFrames(30);
    EXPECT_NEAR(poster->x(), 80, 1e-6);
    EXPECT_TRUE(comeToRest());
    EXPECT_THAT(trace.lines(), ElementsAre("160"));
}

struct Clicks : ViewTest {
    Clicks()
    {
        GraphicsUtil::fillSprite(*area, 100, 100, 0);
        trace.watch(*handler, {PointerEvent::CLICK, ClickHandler::DOUBLE_CLICK_EVENT});
    }

    /// Gives what each click brought, after waiting that many milliseconds for it.
    std::vector<std::string> clickAfter(std::initializer_list<int> pauses)
    {
        // If one click raises several events, the last is kept. Taking the trace stops them from
        // counting for the next click.
        std::vector<std::string> results;
        for (const int pause : pauses) {
            clock.advance(Milliseconds(pause));
            stage.click(*area);
            results.push_back(trace.lines().empty() ? "" : trace.take().back());
        }
        return results;
    }

    static constexpr auto DOUBLE = ClickHandler::DOUBLE_CLICK_EVENT;
    const std::shared_ptr<Sprite> area = stage.add<Sprite>();
    const std::shared_ptr<ClickHandler> handler = make<ClickHandler>(area);
};

// The first presses fall at 0, 350, 1999 and 2500 ms. The second is too late for a double click,
// the third still within two seconds of the first, and refused presses do not prolong the wait, or
// the fourth would fail too.
TEST_F(Clicks, OnePassesInTwoSecondsAndTwoQuickPressesAreADoubleClick)
{
    EXPECT_THAT(clickAfter({0, 350, 1649, 501}), ElementsAre("click", "", "", "click"));
    // In the last run the fourth press is 150 ms after the third but 350 ms after the first.
    EXPECT_THAT(clickAfter({2000, 250}), ElementsAre("click", DOUBLE));
    // The first press's timer closes the window that the third one opened.
    EXPECT_THAT(clickAfter({2000, 100, 100, 150}), ElementsAre("click", DOUBLE, "", ""));
}

TEST_F(Clicks, WithoutFakingOnlyTheRuntimesDoubleClickCounts)
{
    handler->setFakeIt(false);
    EXPECT_THAT(clickAfter({0, 100}), ElementsAre("click", ""));
    area->setTakesDoubleClicks(true);
    EXPECT_THAT(clickAfter({2000, 100}), ElementsAre("click", DOUBLE));

    // A click has just been made, so an idle clock shows that destroy stops the timers. Turning
    // faking on afterwards must not revive the handler.
    handler->destroy();
    EXPECT_TRUE(clock.idle());
    handler->setFakeIt(true);
    EXPECT_THAT(clickAfter({0, 100}), ElementsAre("", ""));
}

using Icons = ViewTest;

TEST_F(Icons, MeasureTheirDesignBoxes)
{
    const struct {
        std::vector<IconsUtil::Icon> icons;
        double width, height;
    } cases[]{
        {{IconsUtil::CTA_VIDEO(), IconsUtil::CTA_AUDIO(), IconsUtil::CTA_SAFFREL_VIDEO(),
             IconsUtil::CTA_SAFFREL_AUDIO()},
            40, 40},
        {{IconsUtil::PLAY(), IconsUtil::SAFFREL_PLAY(), IconsUtil::PAUSE(), IconsUtil::MUTE(), IconsUtil::UNMUTE(),
             IconsUtil::POP_OUT(), IconsUtil::EMBED(), IconsUtil::CHROMECAST()},
            44, 44},
        {{IconsUtil::SUBTITLES()}, 16, 16},
        {{IconsUtil::TO_FULL_SCREEN()}, 20, 20},
        {{IconsUtil::FROM_FULL_SCREEN()}, 22, 22},
        {{IconsUtil::PADLOCK_LOCKED()}, 14, 15.8},
        {{IconsUtil::PADLOCK_UNLOCKED()}, 15.8, 15.8},
        {{IconsUtil::GUIDANCE(), IconsUtil::CLOSE()}, 13, 13},
        {{IconsUtil::BACKSPACE()}, 30, 14},
        {{IconsUtil::TICK()}, 25, 25},
    };
    for (const auto& [icons, width, height] : cases) {
        // The icons of a row share one box, so a path edited beyond its edge by more than a
        // hundredth fails here.
        for (const auto& icon : icons) {
            EXPECT_NEAR(icon->width(), width, 0.01);
            EXPECT_NEAR(icon->height(), height, 0.01);
        }
    }
}

} // namespace
