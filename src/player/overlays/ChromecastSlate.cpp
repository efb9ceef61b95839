/*
 * Draws a translucent panel with a heading, a second line and at most one of three icons in the
 * middle. Text, size and DPI changes each store or apply their part and then call `layout`, which
 * places the children from their current measurements. Icon choice only switches visibility, since
 * all three icons are placed every time.
 */
#include "player/overlays/ChromecastSlate.h"

#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/IconsUtil.h"
#include "player/kit/TextEngineTextField.h"
#include "player/kit/UXConstants.h"

namespace player {

ChromecastSlate::ChromecastSlate()
    : _heading(TextFactory::getTextField())
    , _secondLine(TextFactory::getTextField())
    , _icons{{
          {ICON_CC, BASE_DPI_SCALING, IconsUtil::CHROMECAST()},
          {ICON_PLAY, BASE_PLAY_PAUSE_DPI_SCALING, IconsUtil::PLAY()},
          {ICON_PAUSE, BASE_PLAY_PAUSE_DPI_SCALING, IconsUtil::PAUSE()},
      }}
{
}

void ChromecastSlate::onCreated()
{
    Sprite::onCreated();
    setName(Control::CHROMECAST_SLATE);
    setChildrenTakePointer(false);
    addChild(_heading);
    addChild(_secondLine);
    for (const auto& icon : _icons)
        addChild(icon.picture);

    // Starts with no icon and a one-pixel panel until the owner sets a size. The DPI step comes
    // last, and gives the text its first formats and the icons their first scale.
    setCCiconVisibility(ICON_NONE);
    setSize(1, 1);
    onDPIchange();
}

std::shared_ptr<runtime::Sprite> ChromecastSlate::activeIcon() const
{
    // `setCCiconVisibility` leaves at most one icon visible, so the first match is the only one.
    for (const auto& icon : _icons) {
        if (icon.picture->visible())
            return icon.picture;
    }
    return nullptr;
}

void ChromecastSlate::setCopy(std::string_view line1, std::string_view line2)
{
    _heading->setText(line1);
    _secondLine->setText(line2);
    layout();
}

void ChromecastSlate::setSize(int width, int height)
{
    // `width()` and `height()` answer from this field, so it must be set before the layout reads
    // them.
    _size = {width, height};
    GraphicsUtil::fillSprite(
        *this, width, height, UXConstants::COLOUR_OVERLAY_BACKGROUND, UXConstants::ALPHA_OVERLAY_BACKGROUND);
    layout();
}

void ChromecastSlate::setCCiconVisibility(int choice)
{
    // `ICON_NONE` matches no entry and so hides all three, as would an unknown number.
    for (const auto& icon : _icons)
        icon.picture->setVisible(icon.choice == choice);
}

void ChromecastSlate::onDPIchange()
{
    for (const auto& icon : _icons) {
        // Scales are set before the layout, which measures the icons.
        icon.picture->setScaleX(DPIcalculator::adjustForDPI(icon.scale));
        icon.picture->setScaleY(DPIcalculator::adjustForDPI(icon.scale));
    }
    // The formats carry pixel sizes fixed when they were made, so they are fetched anew for the
    // present multiplier.
    _heading->setTextFormat(UXConstants::castingHeadingFormat());
    _secondLine->setTextFormat(UXConstants::castingSubHeadingFormat());
    layout();
}

void ChromecastSlate::layout()
{
    _heading->setX((width() - _heading->textWidth()) / 2);
    // Centres the heading in the upper half, clear of the icon. In a slate 360 high, a text height
    // of 20 gives (180 - 20) / 2 = 80, while an icon 60 high starts at 150.
    _heading->setY((height() / 2 - _heading->textHeight()) / 2);
    _secondLine->setX((width() - _secondLine->textWidth()) / 2);
    // Follows the heading's field height, not its text height, so the heading must be placed
    // first.
    _secondLine->setY(_heading->y() + _heading->height());
    for (const auto& icon : _icons) {
        icon.picture->setX((width() - icon.picture->width()) / 2);
        icon.picture->setY((height() - icon.picture->height()) / 2);
    }
}

} // namespace player
