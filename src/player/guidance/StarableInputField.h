#pragma once

#include "player/kit/UXConstants.h"
#include "runtime/display/InputField.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace player {

/// The box in which a PIN is typed. While it is starred the editable field holds only blanks, so that
/// neither the clipboard nor a screen reader can get at the digits, and its caret stays at the end.
class StarableInputField final : public runtime::Sprite {
public:
    static constexpr int MAX_CHARACTERS = 4;

    double width() const override { return _size.x; }
    void setWidth(double width) override;
    double height() const override { return _size.y; }
    void setHeight(double height) override;

    /// What was typed. A text beyond the limit is ignored.
    const std::string& text() const { return _hiddenText; }
    void setText(std::string_view text);

    /// The pointer then cannot focus the field, which would raise a soft keyboard over the pad.
    void setShowingPINpad(bool showing) { _field->setSelectable(!showing); }
    /// Digits only, set wide apart.
    void setPinEntry(bool pinEntry);
    void setStarred(bool starred);
    void setHighlightColour(runtime::Colour colour);
    const std::shared_ptr<runtime::InputField>& actualTextfield() const { return _field; }

    /// Shows the outline unless the pointer is over the box.
    void focus();
    void highlight();
    void unfocus();
    void updateForDPI();

protected:
    void onCreated() override;

private:
    void onFocusIn();
    void onChange();
    void keepCaretAtEnd();
    void showText();
    void layOut();

    const std::shared_ptr<runtime::TextField> _stars = runtime::make<runtime::TextField>();
    const std::shared_ptr<runtime::InputField> _field = runtime::make<runtime::InputField>();
    const std::shared_ptr<runtime::Shape> _outline = runtime::make<runtime::Shape>();
    runtime::Point _size{1, 1};
    std::string _hiddenText;
    runtime::Colour _highlightColour = UXConstants::COLOUR_RED;
    bool _starred = false;
    bool _pinEntry = false;
    bool _focused = false;
};

} // namespace player
