/*
 * Builds a grid of three columns and four rows, in which a cell number alone gives each key its
 * place. Creation and a DPI change both go through addKeys, which reads the key size afresh; the
 * latter empties the pad through destroy first.
 */
#include "player/guidance/PINpad.h"

#include "player/kit/Control.h"
#include "player/kit/IconButton.h"
#include "player/kit/IconsUtil.h"
#include "player/kit/TextButton.h"

namespace player {

using runtime::make;

namespace {

/// Cells count along the rows. The first one of the last row stays empty.
constexpr int ZERO_CELL = 10;
constexpr int BACKSPACE_CELL = 11;

} // namespace

void PINpad::onCreated()
{
    Sprite::onCreated();
    addKeys();
}

// Reaches only the present keys and stores nothing, so the owner must call it again after
// updateForDPI.
void PINpad::setHighlightColour(runtime::Colour colour)
{
    for (const auto& key : _buttons)
        key->setHighlightColour(colour.rgb());
}

void PINpad::updateForDPI()
{
    destroy();
    addKeys();
}

void PINpad::destroy()
{
    for (const auto& key : std::exchange(_buttons, {}))
        key->destroy();
    removeChildren();
}

void PINpad::addKeys()
{
    // Digit 5 goes to cell 4, the middle of the second row.
    for (int digit = 1; digit <= 9; ++digit)
        addDigit(digit, digit - 1);
    addDigit(0, ZERO_CELL);

    const auto backspace = make<VantorIconButton>(Control::PIN_PAD_BACKSPACE, IconsUtil::BACKSPACE(),
        Control::PIN_PAD_BACKSPACE, "", UXConstants::COLOUR_POPUP_BACKGROUND);
    backspace->setEnableToolTip(false);
    addKey(backspace, BACKSPACE_CELL);
}

void PINpad::addDigit(int digit, int cell)
{
    const auto label = std::to_string(digit);
    const auto name = std::string(Control::PIN_PAD_) + label;
    addKey(make<VantorTextButton>(name, label, label, UXConstants::COLOUR_POPUP_BACKGROUND), cell);
}

// Cell 10 is row 3, column 1: with keys of 93 by 45 it stands at x 93, y 135.
void PINpad::addKey(std::shared_ptr<BaseButton> key, int cell)
{
    const int row = cell / COLUMNS;
    key->trackActions = false;
    key->setX(cell % COLUMNS * BUTTON_WIDTH());
    key->setY(row * BUTTON_HEIGHT());
    key->setWidth(BUTTON_WIDTH());
    key->setHeight(BUTTON_HEIGHT());
    addChild(key);
    // The pointer is moved away here, so this must stay the last use of key.
    _buttons.push_back(std::move(key));
}

} // namespace player
