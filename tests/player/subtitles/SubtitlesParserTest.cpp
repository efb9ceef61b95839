/*
 * Checks the reading of timed text, first the single values for times, colours and fonts and then
 * whole documents. Most document tests put their paragraphs into the frame that read supplies,
 * with a red style s1 and a green style s2. They then compare the stored markup, the text shown
 * from it, or the ranges that carry a style. Those ranges count characters as shown, not bytes or
 * tags.
 */
#include "player/subtitles/SubtitlesParser.h"

#include "player/subtitles/SubtitleMarkup.h"
#include "player/subtitles/TimedTextValues.h"

#include <gmock/gmock.h>

namespace player {
namespace {

using runtime::NaN;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::NanSensitiveDoubleEq;

std::vector<Subtitle> read(const std::string& paragraphs)
{
    // The id s1 is defined twice and the first definition, red, is the one that counts. The style
    // s2 sits on an element of another name and still works; the last two digits of its colour are
    // dropped.
    return SubtitlesParser::parse(R"(<tt xmlns="urn:t" xmlns:tts="urn:s"><head><styling>
        <style xml:id="s1" tts:color="red"/><other id="s2" tts:color="#00FF0080"/><style id="s1" tts:color="blue"/>
        </styling></head><body><div>)"
        + paragraphs + "</div></body></tt>")
        ->subtitleObjects;
}

/// Each as "start-end colour".
std::vector<std::string> formatsOf(const Subtitle& subtitle)
{
    std::vector<std::string> formats;
    for (const auto& [style, start, end] : subtitle.formats) {
        std::ostringstream text;
        // Hexadecimal output is switched on after the two positions, so only the colour is
        // affected. A format without a style leaves nothing after the space.
        text << start << '-' << end << ' ' << std::hex;
        if (style)
            text << static_cast<int>(style->color);
        formats.push_back(text.str());
    }
    return formats;
}

TEST(TimedText, ReadsTimes)
{
    // The first is 3600 + 60 + 2.5 = 3662.5. Frames after a clock time are ignored, while 60f on
    // its own gives 2 seconds, which means 30 frames to a second. A bare number is in seconds, and
    // a clock time needs all three parts.
    const std::pair<std::string_view, double> cases[]{{"01:01:02.5", 3662.5}, {"00:00:02:12", 2}, {"0.25h", 900},
        {"2m", 120}, {"500ms", 0.5}, {" 12.5s", 12.5}, {"12.5", 12.5}, {"60f", 2}, {"-1s", -1}, {"01:02", NaN},
        {"soon", NaN}, {"::", NaN}};
    // NaN never equals itself, so an ordinary comparison would fail for the unreadable times.
    for (const auto& [text, seconds] : cases)
        EXPECT_THAT(timed_text::parseTime(text), NanSensitiveDoubleEq(seconds)) << text;
}

TEST(TimedText, ReadsColoursFamiliesAndSizes)
{
    // Colour names are matched in lower case only, so "Red" ends up white like anything else that
    // can't be read.
    const std::pair<std::string_view, double> colours[]{{"#102030", 0x102030}, {"#00FF00FF", 0x00FF00},
        {"teal", 0x008080}, {"Red", 0xFFFFFF}, {"rgb(1,2,3)", 0xFFFFFF}, {"#", 0xFFFFFF}};
    for (const auto& [text, colour] : colours)
        EXPECT_EQ(timed_text::parseColour(text), colour) << text;

    // Generic names are replaced and the spaces around entries removed. One bad entry, such as an
    // unquoted name with spaces or an empty one, voids the whole list.
    const std::pair<std::string_view, std::string_view> families[]{{" monospaceSansSerif , Arial", "_typewriter,Arial"},
        {"default,'A'", "_serif,'A'"}, {"Arial, Times New Roman", ""}, {"Arial,", ""}};
    for (const auto& [text, family] : families)
        EXPECT_EQ(timed_text::parseFontFamily(text), family);

    // The first of two sizes counts and fractions are cut off. Percentages and signed sizes give
    // 0.
    const std::pair<std::string_view, unsigned> sizes[]{
        {" 16px 20px", 16}, {"1.5c", 1}, {"80%", 0}, {"+2", 0}, {"", 0}};
    for (const auto& [text, size] : sizes)
        EXPECT_EQ(timed_text::parseFontSize(text), size) << text;
}

TEST(SubtitlesParser, NumbersEveryCandidateAndKeepsThoseWithText)
{
    // The loose text takes a number as well, so q becomes 4. Three line breaks alone don't keep a
    // paragraph, but four do.
    const auto subtitles = read(R"(<p dur="2s">a</p><p> <set/><metadata>m</metadata></p><p><br/><br/><br/></p>
        loose</div><div><q begin="3s" dur="1s" end="9s">b</q><p begin="5s"><br/><br/><br/><br/></p>)");

    std::vector<std::tuple<unsigned, double, double>> found;
    for (const auto& subtitle : subtitles)
        found.emplace_back(subtitle.id, subtitle.startTime, subtitle.endTime);
    // A duration of 2 from a start of 0 ends at 2. Where both are given, the end of 9 wins over
    // the duration, which would give 4. A paragraph with no end gets 0.
    EXPECT_THAT(found, ElementsAre(std::tuple(0, 0, 2), std::tuple(4, 3, 9), std::tuple(5, 5, 0)));
}

TEST(SubtitlesParser, EndsALineWithEachSpanAndStylesItsCharacters)
{
    // The paragraph's named style wins over the colour beside it. "s1 s2" is looked up as one id
    // and finds no style. An attribute that isn't a known style gives no format.
    const auto subtitles = read(R"(
        <p><span style="s1">Line   one</span><br/><span style="s2">Line two</span></p>
        <p style="s1" tts:color="blue">é😀<span tts:color="lime">a<br/>b</span><span style="s1 s2">c</span></p>
        <p tts:inherit="x">plain</p>)");

    EXPECT_EQ(subtitles.at(0).text, "<p>Line one <br/>Line two </p>");
    // The second range begins at 8, where the first ended, and so takes in the space and the break
    // before its own words.
    EXPECT_THAT(formatsOf(subtitles.at(0)), ElementsAre("0-8 ff0000", "8-19 ff00"));
    // The pair of -1 stands for the whole paragraph. The accented letter and the emoji count as
    // one character each, so the lime span covers 2 to 5: a, the break and b.
    EXPECT_THAT(formatsOf(subtitles.at(1)), ElementsAre("-1--1 ff0000", "2-5 ff00", "5-8 "));
    EXPECT_THAT(subtitles.at(2).formats, IsEmpty());
}

TEST(SubtitlesParser, ShowsTheDocumentsOwnTextAsText)
{
    const auto subtitle = read(R"(<p>&lt;br/>&lt;/p> &amp;lt; <span style="s1"><![CDATA[<b>]]></span></p>)").at(0);

    // Escapes are resolved exactly once, so the doubly escaped one is still shown as an escape.
    // The text before the span is 5 + 4 + 1 + 4 = 14 characters long, which is where the range
    // starts.
    EXPECT_EQ(SubtitleMarkup::shownText(subtitle.text), "<br/></p> &lt;<b> ");
    EXPECT_THAT(formatsOf(subtitle), ElementsAre("14-17 ff0000"));
}

TEST(SubtitlesParser, ShowsTheTextOfNestedElementsWithoutTheirTags)
{
    // A nested style has no effect: in the first case the outer red covers all six characters of
    // "onetwo", though the inner span names s2.
    const struct {
        std::string paragraph;
        std::string_view shown;
        std::vector<std::string> formats;
    } cases[]{
        {R"(<span style="s1">one <span style="s2">two</span></span>)", "onetwo ", {"0-6 ff0000"}},
        {R"(<span style="s1">one <span>two <span>three</span></span></span><span style="s2">four</span>)",
            "onetwo three \nfour ", {"0-12 ff0000", "12-18 ff00"}},
        {R"(a <b>x  <i>y</i> &amp;</b><span style="s1">z</span>)", "ax y &z ", {"6-7 ff0000"}},
        {R"(<span style="s1">a<span>&lt;i&gt; <i>&amp;"'</i></span></span><span style="s2">c</span>)", "a<i> &\"' \nc ",
            {"0-8 ff0000", "8-11 ff00"}},
        {R"(<span style="s1">a<span>b<br/>c<t:br xmlns:t="urn:t"/>d</span></span><span style="s2">e</span>)",
            "ab\nc\nd \ne ", {"0-6 ff0000", "6-9 ff00"}},
    };
    for (const auto& [paragraph, shown, formats] : cases) {
        const auto subtitle = read("<p>" + paragraph + "</p>").at(0);
        EXPECT_EQ(SubtitleMarkup::shownText(subtitle.text), shown) << paragraph;
        EXPECT_EQ(formatsOf(subtitle), formats) << paragraph;
    }
}

TEST(SubtitlesParser, NeedsARootElementAndNothingMore)
{
    // Empty text, plain text and unclosed elements give no document at all, so the caller gets
    // null.
    for (const std::string_view text : {"", "not found", "<tt><body>"})
        EXPECT_FALSE(SubtitlesParser::parse(text)) << text;
    // Without a body the document still parses, but it has no duration.
    EXPECT_EQ(SubtitlesParser::parse(R"(<html><div><p end="1">a</p></div></html>)")->duration(), 0);

    // The duration runs from the first begin to the end, 4 - 1 = 3, and the two titles are joined.
    // The style exists but sets nothing, so no format comes of it.
    const auto bare = SubtitlesParser::parse(R"(<x xmlns:ttm="urn:m"><ttm:title>A</ttm:title><ttm:title>B</ttm:title>
        <styling><style id="s"/></styling><body><p begin="1" end="4" style="s">a</p></body></x>)");
    EXPECT_EQ(bare->title, "AB");
    EXPECT_EQ(bare->duration(), 3);
    EXPECT_THAT(bare->subtitleObjects.at(0).formats, IsEmpty());
}

} // namespace
} // namespace player
