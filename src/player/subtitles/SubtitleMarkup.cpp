#include "player/subtitles/SubtitleMarkup.h"

#include "runtime/base/Text.h"

#include <array>

namespace player {

using runtime::replaceAll;

namespace {

constexpr std::string_view OPEN = "<p>";
constexpr std::string_view CLOSE = "</p>";
constexpr std::string_view BREAK = "<br/>";
constexpr std::string_view DOUBLE_BREAK = "<br/><br/>";
constexpr std::string_view LESS_THAN = "&lt;";
constexpr std::string_view AMPERSAND = "&amp;";

/// The ampersand comes last, so that what it gives back is not read again.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> SHOWN_AS{
    {{OPEN, ""}, {CLOSE, ""}, {BREAK, "\n"}, {LESS_THAN, "<"}, {AMPERSAND, "&"}}};

} // namespace

std::string SubtitleMarkup::shownText(std::string_view markup)
{
    std::string text(markup);
    for (const auto& [mark, shown] : SHOWN_AS)
        text = replaceAll(text, mark, shown);
    return text;
}

void SubtitleMarkup::addText(std::string_view text)
{
    _lines += replaceAll(replaceAll(text, "&", AMPERSAND), "<", LESS_THAN);
    while (!text.empty()) {
        count(!runtime::isSpace(text.front()));
        runtime::takeCodePoint(text);
    }
}

void SubtitleMarkup::addBreak()
{
    _lines += BREAK;
    count(false);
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

void SubtitleMarkup::count(bool isInk)
{
    if (isInk || _length > 0)
        ++_length;
    if (isInk)
        _lengthToLastInk = _length;
}

} // namespace player
