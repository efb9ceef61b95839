#pragma once

#include "runtime/display/InteractiveObject.h"
#include "runtime/display/TextFormat.h"

#include <vector>

namespace runtime {

/// Plain text in a box, 100 by 100 at first: it never interprets markup, and cannot be selected. "\n"
/// ends a paragraph, which runs in the direction of its first letter. Text that overflows is cut off, and the
/// whole box takes the pointer.
///
/// Positions in the text count code points.
class TextField : public InteractiveObject {
public:
    /// Lies between the box and the text, on every side.
    static constexpr double GUTTER = 2;

    TextField();
    ~TextField() override;

    std::string text() const;
    /// The whole text takes the default format.
    void setText(std::string_view text);
    int length() const { return static_cast<int>(_characters.size()); }

    /// For text that is set or typed from now on. Setting it changes only what the given format sets.
    const TextFormat& defaultTextFormat() const { return _defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    /// Applies a format to the present text, or to the part of [begin, end) that lies in it.
    void setTextFormat(const TextFormat& format);
    void setTextFormat(const TextFormat& format, int begin, int end);
    /// Outside the text, the default format.
    const TextFormat& textFormatAt(int position) const;

    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool wrap);
    /// The box follows the text's height, and without word wrap its width too. Its top left corner stays.
    bool autoSize() const { return _autoSize; }
    void setAutoSize(bool autoSize);

    /// They size the box and leave the scale alone.
    void setWidth(double width) override;
    void setHeight(double height) override;

    /// Of all the text, shown or not, without the gutters. All three are 0 for an empty text.
    double textWidth() const;
    double textHeight() const;
    int lineCount() const;

protected:
    struct Layout;

    const Layout& layout() const;
    const std::u32string& characters() const { return _characters; }
    void replaceCharacters(int begin, int end, std::u32string_view characters);
    /// Whether blanks at the end of a line take room when it is aligned.
    virtual bool measuresTrailingBlanks() const { return false; }

    Rectangle contentBounds() const override;
    void paintContent(Canvas& canvas) const override;

private:
    using SharedFormat = std::shared_ptr<const TextFormat>;

    std::vector<TextRun> runsBetween(int begin, int end) const;
    void layOutParagraph(int begin, int end) const;
    void alignLines() const;
    void dropLayout();

    std::u32string _characters;
    /// One for each character.
    std::vector<SharedFormat> _formats;
    TextFormat _defaultFormat;
    double _boxWidth = 100;
    double _boxHeight = 100;
    bool _wordWrap = false;
    bool _autoSize = false;
    /// Made when it is first asked for, so that a row of changes costs one layout.
    mutable std::unique_ptr<Layout> _layout;
};

} // namespace runtime
