/*
 * Checks how a Qt key event is turned into the runtime's KeyStroke, above all that the keypad
 * modifier selects a different code for the same Qt key. Each case builds a synthetic event and
 * needs no application or window.
 */
#include "runtime/desktop/toolkit/KeyStrokes.h"

#include <gmock/gmock.h>

#include <QInputDevice>
#include <QKeyEvent>

namespace runtime {
namespace {

KeyStroke strokeOf(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    // Without a device of its own, the event makes a process-wide keyboard that only an application frees.
    const QInputDevice keyboard;
    // The three zeros are the native scan code, virtual key and modifiers, so the result has to
    // come from the Qt key, the modifiers and the text alone.
    return toKeyStroke(QKeyEvent(QEvent::KeyPress, key, modifiers, 0, 0, 0, text, false, 1, &keyboard));
}

TEST(KeyStrokes, GiveTheKeypadCodesApartFromTheMainKeys)
{
    constexpr auto MAIN = Qt::NoModifier;
    constexpr auto KEYPAD = Qt::KeypadModifier;
    // The main asterisk has the code of the 8 key that carries it, while the keypad has a key of
    // its own, 106. A keypad comma gives 110 like the period, as both are the decimal key.
    const std::tuple<Qt::Key, Qt::KeyboardModifier, std::uint32_t> cases[] = {
        {Qt::Key_5, MAIN, '5'},
        {Qt::Key_5, KEYPAD, 101},
        {Qt::Key_Asterisk, MAIN, '8'},
        {Qt::Key_Asterisk, KEYPAD, 106},
        {Qt::Key_Plus, MAIN, 187},
        {Qt::Key_Plus, KEYPAD, 107},
        {Qt::Key_Minus, MAIN, 189},
        {Qt::Key_Minus, KEYPAD, 109},
        {Qt::Key_Period, MAIN, 190},
        {Qt::Key_Period, KEYPAD, 110},
        {Qt::Key_Comma, KEYPAD, 110},
        {Qt::Key_Slash, MAIN, 191},
        {Qt::Key_Slash, KEYPAD, 111},
        {Qt::Key_Enter, KEYPAD, KeyCode::ENTER},
        {Qt::Key_Pause, MAIN, 19},
        {Qt::Key_CapsLock, MAIN, 20},
        {Qt::Key_Insert, MAIN, 45},
        {Qt::Key_F1, MAIN, 112},
    };
    for (const auto& [key, modifier, code] : cases)
        EXPECT_EQ(strokeOf(key, modifier).code, code) << key << " " << modifier;

    // The keypad flag must be found among other modifiers: with Alt held the code is still 107 and
    // not 187.
    const auto withAlt = strokeOf(Qt::Key_Plus, Qt::AltModifier | KEYPAD, "+");
    EXPECT_EQ(withAlt.code, 107);
    EXPECT_TRUE(withAlt.alt);
    EXPECT_EQ(withAlt.character, U'+');
}

} // namespace
} // namespace runtime
