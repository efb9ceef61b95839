/*
 * Turns a Qt key event into a KeyStroke. The code comes from a chain of range checks and constant
 * tables, which also look at whether the key sits on the keypad, while the character comes
 * separately from the event's text. Nothing is kept between events.
 */
#include "runtime/desktop/toolkit/KeyStrokes.h"

#include <QKeyEvent>
#include <map>

namespace runtime {

namespace {

constexpr std::uint32_t PAUSE = 19;
constexpr std::uint32_t CAPS_LOCK = 20;
constexpr std::uint32_t INSERT = 45;
constexpr std::uint32_t KEYPAD_0 = 96;
constexpr std::uint32_t F1 = 112;

const std::map<int, std::uint32_t> NAMED_KEYS{
    {Qt::Key_Backspace, KeyCode::BACKSPACE},
    {Qt::Key_Tab, KeyCode::TAB},
    {Qt::Key_Backtab, KeyCode::TAB},
    {Qt::Key_Return, KeyCode::ENTER},
    {Qt::Key_Enter, KeyCode::ENTER},
    {Qt::Key_Shift, KeyCode::SHIFT},
    {Qt::Key_Control, KeyCode::CONTROL},
    {Qt::Key_Alt, KeyCode::ALT},
    {Qt::Key_Pause, PAUSE},
    {Qt::Key_CapsLock, CAPS_LOCK},
    {Qt::Key_Escape, KeyCode::ESCAPE},
    {Qt::Key_Space, KeyCode::SPACE},
    {Qt::Key_PageUp, KeyCode::PAGE_UP},
    {Qt::Key_PageDown, KeyCode::PAGE_DOWN},
    {Qt::Key_End, KeyCode::END},
    {Qt::Key_Home, KeyCode::HOME},
    {Qt::Key_Left, KeyCode::LEFT},
    {Qt::Key_Up, KeyCode::UP},
    {Qt::Key_Right, KeyCode::RIGHT},
    {Qt::Key_Down, KeyCode::DOWN},
    {Qt::Key_Insert, INSERT},
    {Qt::Key_Delete, KeyCode::DELETE},
    {Qt::Key_Back, KeyCode::BACK},
};

/// The keypad's keys have codes of their own, apart from the main keys that type the same symbols. Its
/// decimal key types a comma in some layouts.
const std::map<int, std::uint32_t> KEYPAD_KEYS{
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},
    {Qt::Key_Comma, 110},
    {Qt::Key_Slash, 111},
};

/// Qt names a key after the symbol that it types, so both symbols of one key lead to its code.
constexpr std::pair<std::u32string_view, std::uint32_t> SYMBOL_KEYS[]{{U")", '0'}, {U"!", '1'}, {U"@", '2'},
    {U"#", '3'}, {U"$", '4'}, {U"%", '5'}, {U"^", '6'}, {U"&", '7'}, {U"*", '8'}, {U"(", '9'}, {U";:", 186},
    {U"=+", KeyCode::EQUALS}, {U",<", 188}, {U"-_", KeyCode::MINUS}, {U".>", 190}, {U"/?", 191}, {U"`~", 192},
    {U"[{", 219}, {U"\\|", 220}, {U"]}", 221}, {U"'\"", 222}};

// The order of the checks matters: keypad keys must be told apart before the symbol table is
// reached, where an asterisk gives the code of the 8 key instead of 106. A keypad key that neither
// keypad case covers goes on through the general checks, so the keypad's Enter gives the same code
// as Return.
std::uint32_t codeOf(const QKeyEvent& event)
{
    const int key = event.key();
    const bool onKeypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // Qt's digits have their ASCII values. A 7 gives 55 on the main keys and 96 + 7 = 103 on the
    // keypad.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return onKeypad ? KEYPAD_0 + key - Qt::Key_0 : key;
    if (const auto keypad = KEYPAD_KEYS.find(key); onKeypad && keypad != KEYPAD_KEYS.end())
        return keypad->second;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    // F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F15)
        return F1 + key - Qt::Key_F1;
    if (const auto named = NAMED_KEYS.find(key); named != NAMED_KEYS.end())
        return named->second;
    for (const auto& [symbols, code] : SYMBOL_KEYS) {
        if (symbols.find(static_cast<char32_t>(key)) != symbols.npos)
            return code;
    }
    return 0;
}

} // namespace

KeyStroke toKeyStroke(const QKeyEvent& event)
{
    const auto modifiers = event.modifiers();
    // A key that types nothing has empty text, for which value(0) gives 0. Qt reports Shift with
    // Tab as Backtab, which shares the code of Tab, so only the shift flag tells the two apart.
    return {
        .code = codeOf(event),
        .character = event.text().toUcs4().value(0),
        .shift = modifiers.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab,
        .control = modifiers.testFlag(Qt::ControlModifier),
        .alt = modifiers.testFlag(Qt::AltModifier),
        .autoRepeat = event.isAutoRepeat(),
    };
}

} // namespace runtime
