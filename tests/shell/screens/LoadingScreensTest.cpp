/*
 * Checks what the viewer sees while nothing plays: the error panel, the translated texts and the
 * buffering spinner, as well as the address built for an error report. The screens draw on a test
 * stage, and the tests read back pixels, the bounds of the drawn area and the number of children.
 * Time passes only through the virtual clock and explicit frames, so a change has to be followed
 * by one of them before it is measured.
 */
#include "shell/fixtures/Device.h"
#include "shell/screens/BufferMediator.h"
#include "shell/screens/ErrorMediator.h"

namespace shell {
namespace {

using namespace testing;
using runtime::make;
using runtime::Rectangle;

constexpr std::uint32_t HIGHLIGHT = 0x00A0FF;

struct LoadingScreens : Device {
    // The callback adds its own text to the trace, which shows which call's retry has run.
    void showError(std::string retry)
    {
        errors->showError(7000, {story.owner(), [this, retry] { story.add(retry); }});
        stage.runFrames();
    }

    Rectangle ink()
    {
        // Layout changes show only once frames have run, so this must come before measuring.
        stage.runFrames();
        return stage.inkBounds({0, 0, double(stage->stageWidth()), double(stage->stageHeight())});
    }

    std::shared_ptr<ErrorMediator> errors = make<ErrorMediator>(stage.stage(), HIGHLIGHT, application);
};

TEST_F(LoadingScreens, TheErrorPanelStaysCentredAndInsideTheStage)
{
    SimpleDPICalculator::initDPI(264);
    showError("");
    // The centre is at 640, 360. On the stage of 500 by 800 the width shrinks from 700 to 500,
    // while the height stays 400 and y becomes (800 - 400) / 2 = 200.
    EXPECT_EQ(ink(), (Rectangle{290, 160, 700, 400}));
    stage.resize({500, 800});
    EXPECT_EQ(ink(), (Rectangle{0, 200, 500, 400}));
}

TEST_F(LoadingScreens, AReleaseOverTheButtonRunsTheLatestRetry)
{
    constexpr runtime::Point BUTTON{560, 405};
    showError("first");
    showError("second");
    EXPECT_EQ(stage.pixel(BUTTON.x, BUTTON.y), 0x878787);

    stage.press(BUTTON);
    // Letting go elsewhere runs no retry, yet the button keeps its highlight.
    stage.release({0, 0});
    stage.runFrames(10);
    EXPECT_EQ(stage.pixel(BUTTON.x, BUTTON.y), HIGHLIGHT);
    EXPECT_THAT(story.take(), IsEmpty());

    // Only the release has to be over the button. The second showError() replaced the first
    // callback, so "first" never appears.
    stage.press({0, 0});
    stage.release(BUTTON);
    clock.advance(1s);
    EXPECT_THAT(story.take(), ElementsAre("second"));
    EXPECT_EQ(stage->childCount(), 0);
}

TEST_F(LoadingScreens, TheTextsFollowTheLanguage)
{
    // A region suffix and capitals are accepted, and a language without a translation falls back
    // to English.
    for (const auto& [language, text] :
        {std::pair{"cy-GB", "Triwch eto"}, {"GD", "Feuch a-rithist"}, {"ga", "Triail arís é"}, {"fr", "Try again"}}) {
        Copy::setLanguage(language);
        EXPECT_EQ(Copy::TRY_AGAIN(), text);
    }
}

TEST_F(LoadingScreens, TheSpinnerTurnsClockwiseInTheMiddleAndThenLetsTheLoopRest)
{
    const auto spinner = make<BufferMediator>(stage.stage(), 0x0000FF);
    spinner->showBuffer();
    spinner->showBuffer();
    // Puts the centre at 100, 50, so the two probes below lie 25 pixels above and below it.
    stage.resize({200, 100});
    EXPECT_EQ(stage->childCount(), 1);

    // It starts brightest at the top right, and a quarter turn later that end has passed the right.
    const auto above = [&] { return stage.pixel(100, 25); };
    const auto below = [&] { return stage.pixel(100, 75); };
    stage.runFrames();
    EXPECT_GT(above(), below() + 80);
    clock.advance(1500ms);
    EXPECT_GT(below(), above() + 80);

    spinner->hideBuffer();
    EXPECT_TRUE(ink().empty());
    // An animation left running after hideBuffer() would keep the clock from going idle.
    clock.advance(1s);
    EXPECT_TRUE(clock.idle());
}

TEST_F(LoadingScreens, AnErrorReportCarriesItsTextsInOnePathSegment)
{
    EXPECT_EQ(PexaLogger::logError(1), "");
    PexaLogger::init(false, "app", "1", "", "model");
    // The detail is trimmed and its slash becomes a backslash, %5C, since a slash would begin
    // another path segment.
    EXPECT_EQ(PexaLogger::logError(1, "m", " a/b ", "warning"),
        "http://events.ordwyn.localhost/e/corrabine/model/app/1/unknown//warning/"
        "%7B%20code%3A%201%2C%20message%3A%20%22m%22%2C%20detail%3A%20%22a%5Cb%22%20%7D?cb=1434369600000");
    EXPECT_THAT(http.urls(), IsEmpty());
}

} // namespace
} // namespace shell
