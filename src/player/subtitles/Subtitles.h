#pragma once

#include "runtime/base/Number.h"

#include <memory>
#include <vector>

namespace player {

/// How a document wants its text to look. Colours are 0xRRGGBB. Only `color` and `fontFamily` are shown.
struct Style {
    std::string id;
    double backgroundColor = runtime::NaN;
    double color = 0xFFFFFF;
    /// Family names between commas.
    std::string fontFamily;
    std::uint32_t fontSize = 0;
    std::string fontStyle;
    std::string fontWeight;
    std::string textAlign;
    bool wrapOption = true;
};

/// A style for the characters [startIndex, endIndex) of the shown text. The range may pass the text's end.
struct SubtitleFormat {
    /// As both indexes.
    static constexpr int WHOLE_TEXT = -1;

    /// Can be null.
    std::shared_ptr<const Style> styleObj;
    int startIndex = WHOLE_TEXT;
    int endIndex = WHOLE_TEXT;
};

struct Subtitle {
    bool isCurrentAt(double time) const { return startTime <= time && time < endTime; }

    std::uint32_t id = 0;
    /// Seconds; NaN where the document's time could not be read.
    double startTime = 0;
    double endTime = 0;
    /// See `SubtitleMarkup`.
    std::string text;
    /// A later one overrides an earlier one.
    std::vector<SubtitleFormat> formats;
};

/// What one timed-text document holds.
struct Subtitles {
    /// Seconds from the first subtitle's start to the last one's end.
    double duration() const
    {
        return subtitleObjects.empty() ? 0 : subtitleObjects.back().endTime - subtitleObjects.front().startTime;
    }
    int lastSubtitleIndex() const { return static_cast<int>(subtitleObjects.size()) - 1; }

    std::string title;
    std::string description;
    std::string copyright;
    /// In the document's order.
    std::vector<Subtitle> subtitleObjects;
};

} // namespace player
