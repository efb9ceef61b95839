#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/display/TextField.h"

namespace runtime {

/// One line of text that the user edits while it has the focus. Each edit dispatches a bubbling
/// `Event::CHANGE`; `setText` does not.
class InputField final : public TextField {
public:
    /// The filter lists characters and ranges, such as "0-9a-f"; without one, all are allowed. Like the
    /// length limit, where 0 is none, it binds what the user enters and never `setText`.
    void setAllowedCharacters(std::optional<std::string_view> filter);
    void setMaxLength(int length) { _maxLength = length; }

    /// When false, the user cannot focus the field, place its caret or select in it.
    bool selectable() const { return _selectable; }
    void setSelectable(bool selectable);

    /// A screen reader knows such a field as one for a password, and so does not speak the keys typed into it.
    bool secret() const { return _secret; }
    void setSecret(bool secret) { _secret = secret; }

    /// The selection lies between the anchor and the caret. Both are held inside the text.
    int caretIndex() const;
    int anchorIndex() const;
    void setSelection(int anchor, int caret);

    /// Puts text in the place of the selection as the user would: for pasting, and for input methods.
    void enter(std::string_view text);

    std::optional<Cursor> cursor() const override;
    bool takesFocusFromPress() const override { return _selectable; }

protected:
    void onCreated() override;
    bool measuresTrailingBlanks() const override { return true; }
    void paintContent(Canvas& canvas) const override;

private:
    void onKeyDown(const KeyEvent& event);
    void onPointerDown(const PointerEvent& event);
    void onPointerMove(const PointerEvent& event);
    void runShortcut(std::uint32_t keyCode);
    void moveCaret(int position, bool selecting);
    void eraseTowards(int position);
    void replaceRange(int begin, int end, std::u32string_view characters);
    bool allows(char32_t character) const;

    int selectionBegin() const;
    int selectionEnd() const;
    int positionAt(const PointerEvent& event) const;
    double scrollX() const;
    void restartBlinking();
    void blink();

    std::optional<std::u32string> _filter;
    int _maxLength = 0;
    int _anchor = 0;
    int _caret = 0;
    bool _selectable = true;
    bool _secret = false;
    bool _dragging = false;
    bool _caretLit = false;
    Timeout _blinking;
};

} // namespace runtime
