#pragma once

#include <string>
#include <string_view>

namespace player {

/// Builds the text of a subtitle: "<p>", lines with "<br/>" between them, and "</p>". The lines' own "<" and
/// "&" are escaped, so nothing in a document can pass for a mark. Elements of the document may stand in it
/// as XML; a viewer sees their text without their tags.
class SubtitleMarkup {
public:
    /// What the viewer reads, with "\n" for each line break.
    static std::string shownText(std::string_view markup);

    void addText(std::string_view text);
    /// An element of the document, written out as XML.
    void addElement(std::string_view markup);
    void addBreak();
    /// The characters of the shown text so far, without the white space at either end.
    int shownLength() const { return _lengthToLastInk; }
    /// Without one break at each end, and with the first empty line closed. Empty when nothing is left.
    std::string finish() const;

private:
    void append(std::string_view markup);

    std::string _lines;
    /// Both count from the first character that is no white space.
    int _length = 0;
    int _lengthToLastInk = 0;
};

} // namespace player
