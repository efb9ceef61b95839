/*
 * Turns a timed-text XML tree into a list of subtitles in one pass. The styles of the head are
 * read first, since paragraphs and spans then look them up by id. Each child of a body or div is
 * read as a paragraph: its times come from its attributes, while its content is gathered in one
 * SubtitleMarkup, whose shown length gives the ranges of the spans' formats. The formats share
 * ownership of their styles, so these outlive the style sheet, which lasts for one call.
 */
#include "player/subtitles/SubtitlesParser.h"

#include "player/subtitles/SubtitleMarkup.h"
#include "player/subtitles/TimedTextValues.h"
#include "runtime/base/Text.h"
#include "runtime/data/Xml.h"

#include <algorithm>
#include <map>

namespace player {

using runtime::XmlNode;

namespace {

/// With each run of white space as one blank, and none at the ends.
std::string folded(std::string_view text)
{
    // Trimming first means that the loop meets no blank at either end, and the look at the last
    // character added drops every further one of a run: " a \t\n b " becomes "a b".
    std::string result;
    for (const char character : runtime::trim(text)) {
        if (!runtime::isSpace(character))
            result += character;
        else if (!result.ends_with(' '))
            result += ' ';
    }
    return result;
}

// Their content would otherwise be taken into the subtitle's text by addStringForm().
bool isSkipped(const XmlNode& node)
{
    return node.name() == "set" || node.name() == "metadata";
}

/// The string form of a node: its text when it holds only text, else its markup.
void addStringForm(const XmlNode& node, bool fold, SubtitleMarkup& markup)
{
    const auto shape = [fold](std::string text) { return fold ? folded(text) : text; };
    if (std::ranges::any_of(node.nodes(), &XmlNode::isElement))
        markup.addElement(shape(node.markup()));
    else
        markup.addText(shape(node.text()));
}

// Texts of several matching elements are joined with nothing between them. The result is empty
// when the document does not declare the prefix ttm, whatever elements it holds.
std::string metadata(const XmlNode& document, std::string_view name)
{
    std::string text;
    if (const auto uri = document.declaredNamespace("ttm")) {
        for (const auto* element : document.descendants(name, *uri))
            text += element->text();
    }
    return text;
}

/// The styles of one document's head, and the way to an element's style.
class StyleSheet {
public:
    explicit StyleSheet(const XmlNode& document)
        : _uri(document.declaredNamespace("tts"))
    {
        if (!_uri)
            return;
        for (const auto* styling : document.descendants("styling", document.namespaceUri())) {
            for (const auto& node : styling->nodes()) {
                // try_emplace keeps the first style of an id and ignores later ones.
                if (const auto style = node.isElement() ? read(node) : nullptr)
                    _styles.try_emplace(style->id, style);
            }
        }
    }

    /// The style that it names, or else one of its own attributes; null when it has neither.
    std::shared_ptr<const Style> styleOf(const XmlNode& element) const
    {
        // The whole attribute value is one id. When no style has it the result is null, and the
        // element's own attributes are not tried.
        if (const auto id = element.attributeText("style"); !id.empty()) {
            const auto found = _styles.find(id);
            return found == _styles.end() ? nullptr : found->second;
        }
        const bool hasOwnStyle = std::ranges::any_of(element.attributes(), [this](const auto& attribute) {
            return attribute.namespaceUri() == _uri && attribute.name() != "inherit";
        });
        return hasOwnStyle ? read(element) : nullptr;
    }

private:
    // Dereferences _uri, so it must not run without one: the constructor returns early, and in
    // styleOf() a missing _uri equals no attribute's namespace.
    std::shared_ptr<const Style> read(const XmlNode& element) const
    {
        const auto value = [&](std::string_view name) { return element.attributeText(name, *_uri); };
        Style style{
            .id = element.attributeText("id", XmlNode::ANY_NAMESPACE),
            .fontFamily = timed_text::parseFontFamily(value("fontFamily")),
            .fontSize = timed_text::parseFontSize(value("fontSize")),
            .fontStyle = value("fontStyle"),
            .fontWeight = value("fontWeight"),
            .textAlign = value("textAlign"),
            .wrapOption = !runtime::equalsIgnoringCase(value("wrapOption"), "nowrap"),
        };
        // An empty value must not reach parseColour(), which would turn it into white in place of
        // the default of Style.
        if (const auto colour = value("color"); !colour.empty())
            style.color = timed_text::parseColour(colour);
        if (const auto colour = value("backgroundColor"); !colour.empty())
            style.backgroundColor = timed_text::parseColour(colour);
        return std::make_shared<const Style>(std::move(style));
    }

    const std::optional<std::string> _uri;
    std::map<std::string, std::shared_ptr<const Style>> _styles;
};

/// The elements whose children are the paragraphs.
XmlNode::Nodes paragraphParents(const XmlNode& document)
{
    const auto bodies = document.descendants("body", document.namespaceUri());
    const auto divisions = document.descendants("div", document.namespaceUri());
    return bodies.empty() || divisions.empty() ? bodies : divisions;
}

// The begin has to be read first, because dur counts from it: "10s" with a dur of "2.5s" ends at
// 12.5. An end takes precedence over a dur.
void readTimes(const XmlNode& paragraph, Subtitle& subtitle)
{
    if (const auto begin = paragraph.attributeText("begin"); !begin.empty())
        subtitle.startTime = timed_text::parseTime(begin);

    if (const auto end = paragraph.attributeText("end"); !end.empty())
        subtitle.endTime = timed_text::parseTime(end);
    else if (const auto duration = paragraph.attributeText("dur"); !duration.empty())
        subtitle.endTime = subtitle.startTime + timed_text::parseTime(duration);
}

SubtitleFormat readSpan(const XmlNode& span, const StyleSheet& styles, SubtitleMarkup& markup)
{
    // Only the span's direct text is folded here; a nested element goes in with its white space as
    // it is.
    SubtitleFormat format{.styleObj = styles.styleOf(span), .startIndex = markup.shownLength()};
    for (const auto& node : span.nodes()) {
        if (node.name() == "br")
            markup.addBreak();
        else if (!isSkipped(node))
            addStringForm(node, node.isText(), markup);
    }
    // Measured before the closing blank and break, so that the format covers the span's own
    // content alone.
    format.endIndex = markup.shownLength();
    markup.addText(" ");
    markup.addBreak();
    return format;
}

Subtitle readParagraph(const XmlNode& paragraph, std::uint32_t id, const StyleSheet& styles)
{
    Subtitle subtitle{.id = id};
    readTimes(paragraph, subtitle);
    // Placed ahead of the spans' formats, because the view applies them in list order and a span's
    // colour must win over the paragraph's.
    if (const auto style = styles.styleOf(paragraph))
        subtitle.formats.push_back({.styleObj = style});

    SubtitleMarkup markup;
    for (const auto& node : paragraph.nodes()) {
        if (node.name() == "span")
            subtitle.formats.push_back(readSpan(node, styles, markup));
        else if (node.name() == "br")
            markup.addBreak();
        else if (!isSkipped(node))
            addStringForm(node, true, markup);
    }
    subtitle.text = markup.finish();
    return subtitle;
}

} // namespace

std::shared_ptr<Subtitles> SubtitlesParser::parse(const XmlNode& document)
{
    if (!document.isElement())
        return nullptr;

    auto subtitles = std::make_shared<Subtitles>(Subtitles{
        .title = metadata(document, "title"),
        .description = metadata(document, "desc"),
        .copyright = metadata(document, "copyright"),
    });
    const StyleSheet styles(document);
    std::uint32_t id = 0;
    for (const auto* parent : paragraphParents(document)) {
        for (const auto& node : parent->nodes()) {
            // Every child takes an id, even one that is dropped for having no text, so ids rise
            // but may have gaps.
            if (auto subtitle = readParagraph(node, id++, styles); !subtitle.text.empty())
                subtitles->subtitleObjects.push_back(std::move(subtitle));
        }
    }
    return subtitles;
}

std::shared_ptr<Subtitles> SubtitlesParser::parse(std::string_view text)
{
    const auto document = runtime::parseXml(text);
    return document ? parse(*document) : nullptr;
}

} // namespace player
