/*
 * Checks text from single measured lines up to an editable field. Lines come from a block that
 * breaks its text on request, and their widths then serve as the yardstick for wrapping,
 * justification and field sizes. The field tests add a format that can vary by range, and the
 * typing tests send keys, pointer moves and clipboard text through the stage to a focused field.
 * Many expected numbers follow from the font's proportions times its size.
 */
#include "runtime/display/Clipboard.h"
#include "runtime/display/InputField.h"
#include "runtime/display/TextBlock.h"
#include "support/TestStage.h"
#include "support/Trace.h"

#include <gmock/gmock.h>

using namespace runtime;
using namespace testing;

namespace {

constexpr double UNLIMITED = 50000;
constexpr Colour WHITE = 0xFFFFFF;
constexpr Rectangle WHOLE{0, 0, 400, 200};

// The block is a temporary and is gone on return, so the line has to live on without it.
std::shared_ptr<TextLine> lineOf(std::string_view text, const TextFormat& format)
{
    return TextBlock(text, format).nextLine(UNLIMITED);
}

double widthOf(std::string_view text, const TextFormat& format)
{
    return lineOf(text, format)->textWidth();
}

class Text : public Test {
protected:
    support::VirtualTime clock;
    support::TestStage stage{clock, {400, 200}};
};

TEST_F(Text, LinesHaveTheFontsMeasuresAtFractionalSizes)
{
    for (const double size : {11.0, 11.4, 54.0}) {
        const auto line = lineOf("0123456789", {.size = size});
        // Ten digits of 0.5562 of the size each, so about 63.4 at size 11.4. Rounding the size to
        // 11 would give 61.2 and fail.
        EXPECT_NEAR(line->textWidth(), 5.562 * size, 0.1);
        EXPECT_NEAR(line->ascent(), 0.725 * size, 0.15);
        EXPECT_NEAR(line->descent(), 0.212 * size, 0.15);
    }
    // Sizes that make no sense must still give a line with some width, and a spacing of NaN must
    // not spoil the sum.
    for (const double size : {0.0, -1.0, NaN, INFINITE})
        EXPECT_GT(widthOf("a", {.size = size, .letterSpacing = NaN}), 0);
}

TEST_F(Text, TheFormatChoosesTheFaceAndTheSpacing)
{
    const double plain = widthOf("AVAVil", {});
    // Spacing follows each of the six characters, the last one included, which adds 2.4.
    EXPECT_NEAR(widthOf("AVAVil", {.letterSpacing = 0.4}), plain + 6 * 0.4, 0.01);
    EXPECT_LT(widthOf("AVAVil", {.kerning = true}), plain - 1);
    EXPECT_GT(widthOf("AVAVil", {.bold = true}), plain + 1);
    EXPECT_EQ(widthOf("AVAVil", {.font = "No Such Font"}), plain);
    // The list is tried in order, so the unknown name gives way to the fixed-width face: 6
    // characters of 0.6 at the default size of 12 make 43.2.
    EXPECT_NEAR(widthOf("AVAVil", {.font = "No Such Font, _typewriter"}), 6 * 0.6 * 12, 0.1);
    EXPECT_NEAR(widthOf("00", {.font = "_serif"}), 12, 0.1);

    // Ink that leans out of the line's box must be repainted with it.
    EXPECT_LT(lineOf("j", {.size = 40, .italic = true})->bounds().x, -3);
}

TEST_F(Text, ABlockBreaksIntoLines)
{
    const double twoWords = widthOf("one two", {}) + 1;
    // A blank at the end of a line does not count against the width, and a final line break opens
    // no further line. With no room at all, a line still takes one whole character, which keeps
    // the loop finite and does not split the emoji's bytes. A NaN width acts like zero, and an
    // invalid byte becomes the replacement character.
    const struct {
        const char* text;
        double width;
        std::vector<std::string> lines;
    } cases[]{
        {"", UNLIMITED, {}},
        {"one two three", twoWords, {"one two ", "three"}},
        {"one\n\ntwo\n", UNLIMITED, {"one\n", "\n", "two\n"}},
        {"ab😀", 0, {"a", "b", "😀"}},
        {"ab", NaN, {"a", "b"}},
        {"a\xFF", INFINITE, {"a\uFFFD"}},
    };
    for (const auto& [text, width, expected] : cases) {
        std::vector<std::string> lines;
        TextBlock block(text, {});
        while (const auto line = block.nextLine(width))
            lines.push_back(line->text());
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(Text, JustificationStretchesEveryLineButTheLast)
{
    for (const auto direction : {TextDirection::LeftToRight, TextDirection::RightToLeft}) {
        TextBlock block("one two three four", {.align = TextAlign::Justify}, direction);
        EXPECT_NEAR(block.nextLine(90)->textWidth(), 90, 0.1);
        const auto last = block.nextLine(90);
        EXPECT_NEAR(last->textWidth(), widthOf("four", {}), 0.1);
        // The last line keeps its natural width and starts at the left, even when the text runs
        // from right to left.
        EXPECT_NEAR(last->bounds().x, 0, 1);
    }
}

TEST_F(Text, TheDirectionDecidesWhereNeutralCharactersGo)
{
    for (const auto direction : {TextDirection::LeftToRight, TextDirection::RightToLeft}) {
        const auto line = TextBlock("HH...", {.size = 40, .color = WHITE}, direction).nextLine(UNLIMITED);
        line->setY(50);
        stage->removeChildren();
        stage->addChild(line);
        stage.runFrames();
        // Dots are low and letters tall, so ink under 10 pixels high in the leftmost strip means
        // that the dots came first.
        const bool dotsOnTheLeft = stage.inkBounds({0, 0, 25, 100}).height < 10;
        EXPECT_EQ(dotsOnTheLeft, direction == TextDirection::RightToLeft);
        EXPECT_EQ(stage.stalePixels(), 0);
    }
}

TEST_F(Text, AFieldWrapsAndSizesItself)
{
    const auto field = stage.add<TextField>();
    EXPECT_EQ(field->textHeight(), 0);
    field->setText("<b>one</b> two three four");
    const double lineHeight = field->textHeight();
    // Markup in plain text is not interpreted; the tags are measured as characters.
    EXPECT_EQ(field->textWidth(), widthOf("<b>one</b> two three four", {}));
    EXPECT_EQ(field->bounds(), (Rectangle{0, 0, 100, 100}));

    field->setAutoSize(true);
    EXPECT_DOUBLE_EQ(field->width(), field->textWidth() + 4);

    field->setWordWrap(true);
    // With wrapping on, the given width holds and just the height follows the text. The width is
    // the field's own and leaves the scale at 1, unlike a sprite's.
    field->setWidth(110);
    field->setTextFormat({.leading = 3});
    EXPECT_EQ(field->lineCount(), 2);
    EXPECT_EQ(field->width(), 110);
    EXPECT_EQ(field->scaleX(), 1);
    // The leading of 3 counts once, between the two lines, and 4 is the margin that the width has
    // as well.
    EXPECT_DOUBLE_EQ(field->height(), 2 * lineHeight + 3 + 4);

    // New text goes back to the default format, so the leading set above is gone. The empty middle
    // line counts in full.
    field->setText("a\n\nb");
    EXPECT_EQ(field->lineCount(), 3);
    EXPECT_DOUBLE_EQ(field->textHeight(), 3 * lineHeight);
}

TEST_F(Text, AFieldAlignsCutsOffAndColoursRanges)
{
    const auto field = stage.add<TextField>();
    field->setDefaultTextFormat({.size = 40, .color = WHITE});
    // Merges with the default set before it: size and colour stay as they were.
    field->setDefaultTextFormat({.align = TextAlign::Right});
    field->setText("███");
    // The end of 99 lies past the three characters and is cut to the text. The next call then
    // recolours the last one, so the later format wins.
    field->setTextFormat({.color = 0xFF0000}, 1, 99);
    field->setTextFormat({.color = 0x0000FF}, 2, 3);
    field->setWidth(300);
    field->setHeight(20);
    stage.runFrames();

    const auto ink = stage.inkBounds(WHOLE);
    EXPECT_NEAR(ink.right(), 298, 1);
    EXPECT_EQ(ink.bottom(), 20);
    // Samples the middle of one third of the ink, for index 1 at (1 + 0.5) / 3, half of its width.
    const auto colourOf = [&](int index) {
        return stage.pixel(static_cast<int>(ink.x + ink.width * (index + 0.5) / 3), 10);
    };
    EXPECT_THAT((std::array{colourOf(0), colourOf(1), colourOf(2)}), ElementsAre(0xFFFFFF, 0xFF0000, 0x0000FF));

    field->setText("");
    stage.runFrames();
    EXPECT_TRUE(stage.inkBounds(WHOLE).empty());
}

class Typing : public Text {
protected:
    Typing()
    {
        field->setDefaultTextFormat({.size = 20, .color = WHITE});
        // Listens on the stage, which the field's event reaches by bubbling, and records the text
        // as it stands after the change.
        stage->addEventListener(Event::CHANGE, trace.listener([this] { trace.add(field->text()); }));
        stage->setFocus(field);
    }

    void type(std::u32string_view characters)
    {
        for (const char32_t character : characters)
            stage.hitKey({.character = character});
    }

    std::shared_ptr<InputField> field = stage.add<InputField>();
    support::Trace trace;
};

TEST_F(Typing, TheFilterAndTheLimitBindOnlyTheUser)
{
    field->setAllowedCharacters("0-9é");
    field->setMaxLength(4);
    type(U"1a-\té");
    Clipboard::current().setText("x789");
    stage.hitKey({.code = 'V', .control = true});
    type(U"5");
    // Of the typed keys just 1 and é pass; the hyphen in the filter marks a range and is not
    // itself allowed. The paste loses its x, then is cut to 78 by the limit of 4, where é counts
    // as one. The final 5 finds no room and causes no event.
    EXPECT_THAT(trace.take(), ElementsAre("1", "1é", "1é78"));

    field->setText("longer");
    type(U"5");
    EXPECT_EQ(field->text(), "longer");
    EXPECT_THAT(trace.take(), IsEmpty());
}

TEST_F(Typing, KeysAndThePointerMoveTheCaretAndSelect)
{
    type(U"0123");
    trace.take();
    for (const auto code :
        {KeyCode::DELETE, KeyCode::LEFT, KeyCode::BACKSPACE, KeyCode::HOME, KeyCode::BACKSPACE, KeyCode::DELETE})
        stage.hitKey(code);
    stage.hitKey({.code = KeyCode::RIGHT, .shift = true});
    type(U"45");
    // Delete at the end does nothing. Left and backspace remove the 2, giving 013; at the start
    // backspace does nothing and delete gives 13. The 1 is then selected, the 4 replaces it and
    // the 5 follows.
    EXPECT_THAT(trace.take(), ElementsAre("013", "13", "43", "453"));

    // A digit is about 11 wide at this size and the text starts 2 in, so x 13 is the gap after the
    // 4. The drag ends beyond the text and selects the remaining 53.
    stage.press({13, 10});
    stage.moveTo({90, 10});
    stage.release({90, 10});
    stage.hitKey({.code = 'X', .control = true});
    EXPECT_EQ(field->text(), "4");
    EXPECT_EQ(Clipboard::current().text(), "53");

    field->setSelectable(false);
    stage->setFocus(nullptr);
    stage.click(Point{3, 10});
    // A click at x 3 would put the caret at 0 if it still counted, so 1 shows that it was left
    // alone.
    EXPECT_EQ(field->caretIndex(), 1);
    EXPECT_FALSE(field->hasFocus());
}

TEST_F(Typing, TheCaretFollowsBlanksAndBlinksOnlyWithTheFocus)
{
    field->setDefaultTextFormat({.letterSpacing = 15, .align = TextAlign::Center});
    field->setText("  ");
    field->setSelection(2, 2);
    stage.runFrames();
    // Each blank is about 5.6 wide plus 15 of spacing. The two together are centred about 50, so
    // the caret after them stands half of their width further right, by one blank and its spacing.
    EXPECT_NEAR(stage.inkBounds(WHOLE).x, 50 + 15 + 5.6, 1);
    clock.advance(600ms);
    EXPECT_TRUE(stage.inkBounds(WHOLE).empty());

    field->setText(std::string(20, ' '));
    field->setSelection(20, 20);
    stage.runFrames();
    // Twenty such blanks are over 400 wide, far more than the field, so the caret is held 2 inside
    // the right edge.
    EXPECT_EQ(stage.inkBounds(WHOLE).x, 98);

    stage->setFocus(nullptr);
    stage.runFrames(2);
    EXPECT_TRUE(stage.inkBounds(WHOLE).empty());
    // Without the focus the blinking must stop altogether; a timer left running would keep the
    // clock busy.
    EXPECT_TRUE(clock.idle());
}

TEST_F(Typing, TheSoftKeyboardIsAnnouncedAsItComesAndGoes)
{
    trace.watch(*stage, {StageEvent::SOFT_KEYBOARD_ACTIVATE, StageEvent::SOFT_KEYBOARD_DEACTIVATE});
    stage->noteSoftKeyboardRect({});
    stage->noteSoftKeyboardRect({0, 100, 400, 100});
    stage->noteSoftKeyboardRect({0, 90, 400, 110});
    stage->setFocus(nullptr);
    stage->noteSoftKeyboardRect({});
    // An empty area while no keyboard is up says nothing, and neither does a change of its size.
    // Losing the focus is not taken as the end either: the empty area that follows is.
    EXPECT_THAT(trace.take(), ElementsAre("softKeyboardActivate", "softKeyboardDeactivate"));
}

} // namespace
