#pragma once

#include "player/subtitles/Subtitles.h"

namespace runtime {
class XmlNode;
}

namespace player {

/// Reads a timed-text document. It knows TTML's names but only a small part of its model: styles are not
/// inherited, times are not relative to their parents, there are no regions, and every span ends its line.
struct SubtitlesParser {
    /// Null when there is no root element. A document without subtitles gives an empty list.
    static std::shared_ptr<Subtitles> parse(const runtime::XmlNode& document);
    /// The same from the document's text, which need not be XML. It needs no loop and no display.
    static std::shared_ptr<Subtitles> parse(std::string_view text);
};

} // namespace player
