#pragma once

#include "player/kit/BaseButton.h"
#include "runtime/display/Shape.h"

namespace player {

class TextEngineTextField;

/// A link that takes the size of its text and reports its presses. With `alwaysUnderline` the highlight
/// changes its colour; without, the highlight is its underline.
class LinkTextButton : public BaseButton {
public:
    /// Without a format, the text has the standard one.
    LinkTextButton(std::string_view controlName, std::string_view accessibleName,
        std::string_view accessibleDescription = {}, std::string_view initLabel = {},
        const std::optional<runtime::TextFormat>& format = std::nullopt, bool alwaysUnderline = true);

    void setLabel(std::string_view label);
    /// Takes its new size at once, for an owner that lays itself out around it before the commit.
    void updateForDPI();

    void highlight() override;
    void unhighlight() override;

protected:
    void onCreated() override;
    void commitProperties() override;
    void onMouseClick() override;

private:
    void layout();
    void setColour(runtime::Colour colour);

    const runtime::AccessibilityProperties _words;
    const std::shared_ptr<TextEngineTextField> _label;
    const std::shared_ptr<runtime::Shape> _underline = runtime::make<runtime::Shape>();
    const runtime::Colour _defaultColour;
    /// In design units.
    const double _textSize;
    const bool _alwaysUnderline;
};

} // namespace player
