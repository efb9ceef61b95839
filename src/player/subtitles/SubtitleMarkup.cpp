#include "player/subtitles/SubtitleMarkup.h"

#include "runtime/base/Text.h"

#include <algorithm>
#include <array>

namespace player {

using runtime::replaceAll;

namespace {

constexpr std::string_view OPEN = "<p>";
constexpr std::string_view CLOSE = "</p>";
constexpr std::string_view BREAK = "<br/>";
constexpr std::string_view DOUBLE_BREAK = "<br/><br/>";

/// Every reference that XML writes for the text of an element or of an attribute.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> REFERENCES{
    {{"&lt;", "<"}, {"&amp;", "&"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}}};

/// A paragraph tells its elements apart by their local name, so a line break may carry a prefix.
bool isBreak(std::string_view tag)
{
    const auto name = tag.substr(1, tag.find_first_of(" \t\n\r/>", 1) - 1);
    return name.substr(name.find(':') + 1) == "br";
}

/// Calls `shown` with each character that a viewer sees of `markup`, in order. A tag shows nothing, but for
/// a line break, which shows "\n"; a reference shows its character.
template <typename Shown>
void forEachShown(std::string_view markup, Shown shown)
{
    while (!markup.empty()) {
        if (const auto end = markup.find('>'); markup.front() == '<' && end != std::string_view::npos) {
            if (isBreak(markup.substr(0, end + 1)))
                shown("\n");
            markup.remove_prefix(end + 1);
            continue;
        }
        const auto reference =
            std::ranges::find_if(REFERENCES, [&](const auto& entry) { return markup.starts_with(entry.first); });
        if (reference != REFERENCES.end()) {
            shown(reference->second);
            markup.remove_prefix(reference->first.size());
            continue;
        }
        auto rest = markup;
        runtime::takeCodePoint(rest);
        shown(markup.substr(0, markup.size() - rest.size()));
        markup = rest;
    }
}

} // namespace

std::string SubtitleMarkup::shownText(std::string_view markup)
{
    std::string text;
    forEachShown(markup, [&](std::string_view character) { text += character; });
    return text;
}

void SubtitleMarkup::addText(std::string_view text)
{
    append(replaceAll(replaceAll(text, "&", "&amp;"), "<", "&lt;"));
}

void SubtitleMarkup::addElement(std::string_view markup)
{
    append(markup);
}

void SubtitleMarkup::addBreak()
{
    append(BREAK);
}

std::string SubtitleMarkup::finish() const
{
    auto lines = runtime::replaceFirst(_lines, DOUBLE_BREAK, BREAK);
    if (lines.starts_with(BREAK))
        lines.erase(0, BREAK.size());
    if (lines.ends_with(BREAK))
        lines.resize(lines.size() - BREAK.size());
    return lines.empty() ? lines : std::string(OPEN).append(lines).append(CLOSE);
}

void SubtitleMarkup::append(std::string_view markup)
{
    _lines += markup;
    // Counted as the viewer sees it, so that a style's range falls on the letters that it styles.
    forEachShown(markup, [this](std::string_view character) {
        const bool isInk = !runtime::isSpace(character.front());
        if (isInk || _length > 0)
            ++_length;
        if (isInk)
            _lengthToLastInk = _length;
    });
}

} // namespace player
