/*
 * Draws a square button whose icon follows the lock and whose colours follow the highlight. Lock
 * and DPI changes replace the icon through initIcon, which ends in draw; highlight changes only
 * need draw.
 */
#include "player/guidance/Padlock.h"

#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/IconsUtil.h"
#include "player/texts/Copy.h"

namespace player {

void Padlock::onCreated()
{
    BaseButton::onCreated();
    setHighlightColour(UXConstants::COLOUR_RED2);
    // Sets just the name and the text, as _locked is already false; onDPIchange then makes the
    // first icon.
    setLocked(false, false);
    onDPIchange();
}

// The text is set on each call, since pinSet can change while the lock does not. The icon is
// replaced only when the lock changes.
void Padlock::setLocked(bool locked, bool pinSet)
{
    setName(locked ? Control::PADLOCK_LOCKED : Control::PADLOCK_UNLOCKED);
    if (locked)
        setAccessibleProperties(Copy::toolTipOpenLock());
    else
        setAccessibleProperties(pinSet ? Copy::toolTipCloseLock() : Copy::toolTipSetupLock());
    if (std::exchange(_locked, locked) != locked)
        initIcon();
}

void Padlock::highlight()
{
    BaseButton::highlight();
    draw();
}

void Padlock::unhighlight()
{
    BaseButton::unhighlight();
    draw();
}

void Padlock::onDPIchange()
{
    setWidth(DIMENSIONS());
    setHeight(DIMENSIONS());
    initIcon();
}

void Padlock::initIcon()
{
    removeChild(_icon);
    _icon = DPIcalculator::scaleForDPI(_locked ? IconsUtil::PADLOCK_LOCKED() : IconsUtil::PADLOCK_UNLOCKED());
    // A side of 30 and an icon 18 wide give x 6.
    _icon->setX(runtime::roundHalfUp((DIMENSIONS() - _icon->width()) / 2));
    _icon->setY(runtime::roundHalfUp((DIMENSIONS() - _icon->height()) / 2));
    addChild(_icon);
    draw();
}

void Padlock::draw()
{
    const bool lit = isHighlighted();
    GraphicsUtil::fillSprite(*this, width(), height(), lit ? highlightColour() : UXConstants::COLOUR_RED);
    GraphicsUtil::recolour(_icon, lit ? highlightForeColour() : UXConstants::COLOUR_WHITE);
}

} // namespace player
