#pragma once

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextFormat.h"

namespace runtime {
class TextLine;
}

namespace player {

/// The player's text display: one run of text in one format. Unlike a view, it lays itself out inside
/// each setter that changes something.
class TextEngineTextField final : public runtime::Sprite {
public:
    static constexpr double TOP_GUTTER = 2;
    static constexpr double BOTTOM_GUTTER = 2;
    static constexpr double LEFT_GUTTER = 2;
    static constexpr double RIGHT_GUTTER = 2;

    /// With `Left` the field is as high as its text and, unless it wraps, as wide. It never moves.
    enum class AutoSize { None, Left };

    const std::string& text() const { return _text; }
    void setText(std::string_view text) { change(_text, std::string(text)); }
    /// A change made through the reference shows at the next layout.
    runtime::TextFormat& textFormat() { return _format; }
    const runtime::TextFormat& textFormat() const { return _format; }
    /// Lays out even when nothing differs.
    void setTextFormat(const runtime::TextFormat& format);

    /// The text's size where the field sizes itself, else what was set. Neither scales the text.
    double width() const override { return sizesWidth() ? textWidth() : _width; }
    void setWidth(double width) override { change(_width, width); }
    double height() const override { return sizesHeight() ? textHeight() : _height; }
    void setHeight(double height) override { change(_height, height); }
    AutoSize autoSize() const { return _autoSize; }
    void setAutoSize(AutoSize autoSize) { change(_autoSize, autoSize); }
    /// Without it the text is one line however long, and its line breaks are blanks.
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool wordWrap) { change(_wordWrap, wordWrap); }

    /// Also swaps left and right alignment.
    bool isRightToLeft() const { return _isRightToLeft; }
    void setIsRightToLeft(bool isRightToLeft) { change(_isRightToLeft, isRightToLeft); }
    /// These two change no picture: text is shaped by its script, and fonts are found by name alone.
    const std::string& locale() const { return _locale; }
    void setLocale(std::string_view locale) { change(_locale, std::string(locale)); }
    bool embedFonts() const { return _embedFonts; }
    void setEmbedFonts(bool embedFonts) { change(_embedFonts, embedFonts); }

    bool border() const { return _border; }
    void setBorder(bool border) { change(_border, border); }
    runtime::Colour borderColor() const { return _borderColor; }
    void setBorderColor(runtime::Colour colour) { change(_borderColor, colour); }
    /// White. Without it the field still covers its rectangle for the pointer.
    bool background() const { return _background; }
    void setBackground(bool background) { change(_background, background); }

    /// Both include the gutters. The height also includes the first line that did not fit.
    double textWidth() const;
    double textHeight() const { return TOP_GUTTER + _linesHeight + BOTTOM_GUTTER; }
    /// The first line's ascent; NaN until there has been a line.
    double baseline() const { return _baseline; }
    const std::vector<std::shared_ptr<runtime::TextLine>>& textLines() const { return _lines; }
    int numLines() const { return static_cast<int>(_lines.size()); }
    /// In characters.
    int length() const;

    /// The field shows nothing from now on.
    void destroy();

protected:
    void onCreated() override;

private:
    template <class Property>
    void change(Property& property, Property value)
    {
        if (property == value)
            return;
        property = std::move(value);
        layout();
    }

    bool sizesHeight() const { return _autoSize != AutoSize::None; }
    bool sizesWidth() const { return sizesHeight() && !_wordWrap; }
    double leftInset() const;
    double viewableWidth() const;
    double alignedX(double lineWidth) const;
    void layout();
    void releaseLines();
    void layoutLines();
    void drawBox();

    const std::shared_ptr<runtime::Shape> _box = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Sprite> _lineLayer = runtime::make<runtime::Sprite>();
    std::vector<std::shared_ptr<runtime::TextLine>> _lines;
    std::string _text;
    std::string _locale = "en";
    runtime::TextFormat _format{.font = std::string(runtime::SANS_FONT)};
    double _width = 100;
    double _height = 100;
    double _linesHeight = 0;
    double _baseline = runtime::NaN;
    runtime::Colour _borderColor;
    AutoSize _autoSize = AutoSize::None;
    bool _wordWrap = false;
    bool _isRightToLeft = false;
    bool _embedFonts = false;
    bool _border = false;
    bool _background = false;
};

struct TextFactory {
    /// A field that is sized to its text, runs in the player's direction and ignores the pointer. Without
    /// a format it has the standard one.
    static std::shared_ptr<TextEngineTextField> getTextField(std::string_view text = {},
        const std::optional<runtime::TextFormat>& format = std::nullopt, bool wordWrap = false);
};

} // namespace player
