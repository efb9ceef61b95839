/*
 * Edits a single line of text by key, pointer and paste. Input ends either in `moveCaret`, or in
 * `replaceRange`, which changes the text, places the caret and dispatches the change. The
 * selection is kept as two character positions, and setting it restarts the blinking, which also
 * reports the changed content. Pointer positions and painting share one scroll offset, so a press
 * lands on the character that is seen there.
 */
#include "runtime/display/InputField.h"

#include "runtime/base/Text.h"
#include "runtime/display/Clipboard.h"
#include "runtime/display/painting/Canvas.h"
#include "runtime/display/painting/TextFieldLayout.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

constexpr auto BLINK_PERIOD = 500ms;
constexpr Colour SELECTION_COLOUR = 0x3390FF;
constexpr double SELECTION_ALPHA = 0.4;

bool isControlCharacter(char32_t character)
{
    // Covers 0 to 0x1F and 0x7F to 0x9F. The 0 matters: it stands for a key that types nothing.
    return character < U' ' || (character >= 0x7F && character < 0xA0);
}

} // namespace

void InputField::onCreated()
{
    TextField::onCreated();
    setTabStop(true);
    addEventListener(KeyEvent::DOWN, {this, &InputField::onKeyDown});
    addEventListener(PointerEvent::DOWN, {this, &InputField::onPointerDown});
    addEventListener(PointerEvent::MOVE, {this, &InputField::onPointerMove});
    addEventListener(FocusEvent::IN, {this, &InputField::restartBlinking});
    // Losing the focus goes the same way: `blink` then stops the timer and reports the change, so
    // that the caret disappears.
    addEventListener(FocusEvent::OUT, {this, &InputField::restartBlinking});
}

void InputField::setAllowedCharacters(std::optional<std::string_view> filter)
{
    // Kept as code points, so that `allows` compares whole characters. An empty filter allows
    // nothing, unlike an absent one.
    _filter = filter ? std::optional(toCodePoints(*filter)) : std::nullopt;
}

void InputField::setSelectable(bool selectable)
{
    _selectable = selectable;
    setTabStop(selectable);
}

int InputField::caretIndex() const
{
    // Clamped on reading as well, since the text can become shorter without a new selection being
    // set.
    return std::min(_caret, length());
}

int InputField::anchorIndex() const
{
    return std::min(_anchor, length());
}

void InputField::setSelection(int anchor, int caret)
{
    _anchor = std::clamp(anchor, 0, length());
    _caret = std::clamp(caret, 0, length());
    restartBlinking();
}

void InputField::enter(std::string_view text)
{
    auto entered = toCodePoints(text);
    // Filtering precedes the length limit, so refused characters use up none of the room.
    std::erase_if(entered, [this](char32_t character) { return !allows(character); });
    if (_maxLength > 0) {
        // The selected characters are about to go and do not count. With 8 characters, 3 of them
        // selected and a limit of 10, 5 are kept and 5 may enter. Text that is already over the
        // limit leaves room for 0.
        const int kept = length() - (selectionEnd() - selectionBegin());
        entered = entered.substr(0, std::max(_maxLength - kept, 0));
    }
    // When nothing remains to enter, the selection stays and no change is dispatched.
    if (!entered.empty())
        replaceRange(selectionBegin(), selectionEnd(), entered);
}

std::optional<Cursor> InputField::cursor() const
{
    return _selectable ? Cursor::Text : TextField::cursor();
}

void InputField::onKeyDown(const KeyEvent& event)
{
    if (event.isDefaultPrevented() || event.altKey())
        return;
    // A key held with Control never reaches the typing below, whether or not it is a known
    // shortcut.
    if (event.controlKey())
        return runShortcut(event.keyCode());

    const bool selecting = event.shiftKey();
    // Without Shift, an arrow first drops the selection to its edge on that side. With 2 to 5
    // selected, Left goes to 2 and Right to 5, not one further.
    const bool collapses = !selecting && anchorIndex() != caretIndex();
    switch (event.keyCode()) {
    case KeyCode::BACKSPACE:
        // May pass -1 at the start of the text; `eraseTowards` clamps it.
        return eraseTowards(caretIndex() - 1);
    case KeyCode::DELETE:
        return eraseTowards(caretIndex() + 1);
    case KeyCode::LEFT:
        return moveCaret(collapses ? selectionBegin() : caretIndex() - 1, selecting);
    case KeyCode::RIGHT:
        return moveCaret(collapses ? selectionEnd() : caretIndex() + 1, selecting);
    case KeyCode::HOME:
        return moveCaret(0, selecting);
    case KeyCode::END:
        return moveCaret(length(), selecting);
    default:
        // Keys without a character arrive here as 0, which `allows` refuses, as it does the
        // control characters of Tab and Enter.
        return enter(toUtf8(std::u32string(1, event.charCode())));
    }
}

void InputField::runShortcut(std::uint32_t keyCode)
{
    const auto selected = characters().substr(selectionBegin(), selectionEnd() - selectionBegin());
    if ((keyCode == 'C' || keyCode == 'X') && !selected.empty())
        Clipboard::current().setText(toUtf8(selected));

    // The caret's own position means that only a selection is cut; without one nothing changes.
    if (keyCode == 'X')
        eraseTowards(caretIndex());
    else if (keyCode == 'V')
        enter(Clipboard::current().text());
    else if (keyCode == 'A' && _selectable)
        setSelection(0, length());
}

void InputField::onPointerDown(const PointerEvent& event)
{
    _dragging = true;
    moveCaret(positionAt(event), false);
}

void InputField::onPointerMove(const PointerEvent& event)
{
    // The release may happen outside the field and go unnoticed, so a move with the button up ends
    // the drag. Moving back in with the button down does not resume it.
    _dragging = _dragging && event.buttonDown();
    if (_dragging)
        moveCaret(positionAt(event), true);
}

void InputField::moveCaret(int position, bool selecting)
{
    // While selecting, the anchor stays put and only the caret moves; otherwise both go to the
    // position.
    if (_selectable)
        setSelection(selecting ? _anchor : position, position);
}

void InputField::eraseTowards(int position)
{
    // An existing selection takes precedence over the given position. Backspace at the start
    // clamps -1 to 0, which equals the caret, so nothing is replaced and no event is sent.
    const int other = anchorIndex() != caretIndex() ? anchorIndex() : std::clamp(position, 0, length());
    if (other != caretIndex())
        replaceRange(std::min(other, caretIndex()), std::max(other, caretIndex()), {});
}

void InputField::replaceRange(int begin, int end, std::u32string_view characters)
{
    // The text must change first, because `setSelection` clamps to its length: after adding a
    // character to "abc", the caret at 4 would otherwise be held at 3. The event comes last, so
    // listeners see the new text and caret.
    replaceCharacters(begin, end, characters);
    const int caret = begin + static_cast<int>(characters.size());
    setSelection(caret, caret);
    dispatchEvent(Event(Event::CHANGE, Bubbles::Yes));
}

bool InputField::allows(char32_t character) const
{
    if (isControlCharacter(character))
        return false;
    if (!_filter)
        return true;
    for (std::u32string_view rest = *_filter; !rest.empty();) {
        // Reads "0-9a-f" as two ranges of three characters. A single character is its own first
        // and last, and a hyphen at the end, as in "a-", stands for itself. A range written
        // backwards, such as "9-0", matches nothing.
        const auto range = rest.substr(0, rest.size() >= 3 && rest[1] == U'-' ? 3 : 1);
        if (character >= range.front() && character <= range.back())
            return true;
        rest.remove_prefix(range.size());
    }
    return false;
}

int InputField::selectionBegin() const
{
    return std::min(anchorIndex(), caretIndex());
}

int InputField::selectionEnd() const
{
    return std::max(anchorIndex(), caretIndex());
}

int InputField::positionAt(const PointerEvent& event) const
{
    // The layout must hold at least one line, even when the text is empty.
    const auto& line = layout().lines.front();
    // Turns field coordinates into the line's own: at x 30, with the text pushed by 50 and the
    // line starting at 2, the position is sought at 78.
    return line.shape.positionAt(event.localPosition().x + scrollX() - line.origin.x);
}

/// How far the text is pushed to the left to keep the caret in sight.
double InputField::scrollX() const
{
    const auto& line = layout().lines.front();
    // Derived from the caret each time, not stored. With the line at 2, the caret 120 along it, a
    // box 100 wide and a gutter of 2, the text moves 122 - 98 = 24 to the left; a caret that fits
    // gives 0.
    return std::max(line.origin.x + line.shape.caretX(caretIndex()) - (layout().box.width - GUTTER), 0.0);
}

void InputField::restartBlinking()
{
    // Starts unlit because the direct call to `blink` flips it, so the caret shows at once after
    // each move or edit.
    _caretLit = false;
    // Must be set before that call, which cancels the timer again when the field has no focus.
    _blinking.repeat(BLINK_PERIOD, {this, &InputField::blink});
    blink();
}

void InputField::blink()
{
    _caretLit = !_caretLit;
    if (!hasFocus())
        _blinking.cancel();
    contentChanged();
}

void InputField::paintContent(Canvas& canvas) const
{
    const auto& line = layout().lines.front();
    const Point origin{line.origin.x - scrollX(), line.origin.y};
    // Whole coordinates keep the one-wide caret and the edges of the selection sharp at scale 1.
    const auto edgeAt = [&](int position) { return std::round(origin.x + line.shape.caretX(position)); };
    const double top = std::round(origin.y - line.shape.ascent());
    const double bottom = std::round(origin.y + line.shape.descent());

    auto& painter = canvas.painter();
    // Text that is pushed left or runs past the right side would otherwise be painted outside the
    // field.
    painter.setClipRect(toQt(contentBounds()), Qt::IntersectClip);
    if (hasFocus()) {
        // The anchor may lie to the right of the caret, and `between` puts the edges in order.
        // With both at one position the box is empty, and the caret is painted instead.
        const auto selection = Rectangle::between({edgeAt(anchorIndex()), top}, {edgeAt(caretIndex()), bottom});
        const Rectangle caret{edgeAt(caretIndex()), top, 1, bottom - top};
        if (!selection.empty())
            painter.fillRect(toQt(selection), toQt(SELECTION_COLOUR, SELECTION_ALPHA));
        else if (_caretLit)
            painter.fillRect(toQt(caret), toQt(defaultTextFormat().color.value_or(Colour())));
    }
    // Painted last, so the text lies over the selection's colour.
    line.shape.paint(canvas, origin);
}

} // namespace runtime
