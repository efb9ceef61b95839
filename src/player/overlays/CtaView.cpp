/*
 * Draws a square play button with an icon and ties its showing and hiding to the tab ring and the
 * focus. The setters for icon and size store the value and raise a flag, and the next commit
 * redraws the square and places the icon. Highlighting does not wait for a commit: it fades the
 * coloured square and tints the icon at once.
 */
#include "player/overlays/CtaView.h"

#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/Tween.h"
#include "player/texts/Copy.h"
#include "runtime/base/Text.h"
#include "runtime/display/Stage.h"

namespace player {

using runtime::roundHalfUp;

int CtaView::buttonSizeFor(bool miniMode)
{
    return runtime::toInt32(DPIcalculator::adjustForDPI(miniMode ? MINI_MODE_CTA_BUTTON_SIZE : BASE_CTA_BUTTON_SIZE));
}

void CtaView::onCreated()
{
    Reporting::onCreated();
    setName(Control::CALL_TO_ACTION);
    _highlight->setAlpha(0);
    addChild(_background);
    addChild(_highlight);
    setVisible(false);
}

void CtaView::setTitle(const std::optional<std::string>& title)
{
    // The exchange stores the new title and hands back the old one, so an unchanged title leaves
    // the accessible text alone.
    if (std::exchange(_title, title) == title)
        return;
    const bool untitled = !title || title->empty();
    setAccessibleProperties(
        untitled ? Copy::toolTipClickToPlay() : runtime::replaceFirst(Copy::toolTipCTAPlay(), "{title}", *title),
        Copy::audioScreenReaderInformation());
}

void CtaView::setIcon(std::shared_ptr<runtime::DisplayObject> icon)
{
    // The old icon must leave the display list here, because the next line overwrites the only
    // field that refers to it.
    if (icon != _icon)
        removeChild(_icon);
    changeProperty(_icon, std::move(icon), _changedButton);
}

void CtaView::highlight()
{
    Reporting::highlight();
    Tween::fadeIn(*_highlight);
    tintIcon();
}

void CtaView::unhighlight()
{
    Reporting::unhighlight();
    Tween::fadeOut(*_highlight);
    tintIcon();
}

void CtaView::commitProperties()
{
    // The fill has alpha 0 but covers the whole view, which makes the area outside the square
    // pressable too.
    if (_changedSize)
        GraphicsUtil::fillSprite(*this, width(), height(), UXConstants::COLOUR_WHITE, 0);
    if (_changedSize || _changedDPI || _changedButton || _changedHighlightColour) {
        drawButton();
        setupIcon();
    }
    // A change of highlight needs no redraw here, since highlight() and unhighlight() have already
    // done the fade and the tint.
    _changedButton = _changedHighlightColour = _changedHighlighted = false;
    Reporting::commitProperties();
}

void CtaView::show()
{
    const auto self = runtime::shared(this);
    registerAccessibleComponent(preferredTabIndex);
    Reporting::show();
    setEnabled(true);
    // The exchange returns false at the first show, so the focus is asked for from the second one
    // on.
    if (std::exchange(_shownBefore, true))
        setFocusOnComponent();
}

void CtaView::hide()
{
    const auto self = runtime::shared(this);
    deregisterAccessibleComponent();
    Reporting::hide();
    setEnabled(false);
    if (hasFocus())
        stage()->setFocus(nullptr);
}

void CtaView::drawButton()
{
    GraphicsUtil::fillGraphics(
        _background->graphics(), _buttonSize, _buttonSize, UXConstants::COLOUR_BLACK, BACKGROUND_ALPHA);
    GraphicsUtil::fillGraphics(_highlight->graphics(), _buttonSize, _buttonSize, highlightColour());
    _background->setY(height() - _buttonSize);
    _highlight->setY(height() - _buttonSize);
}

void CtaView::setupIcon()
{
    if (!_icon)
        return;
    DPIcalculator::scaleForDPI(_icon);
    // Mini mode is recognised by the size alone, so the owner must take the size from
    // buttonSizeFor() at the present DPI.
    if (_buttonSize == buttonSizeFor(true)) {
        _icon->setWidth(_icon->width() * MINI_MODE_ICON_SCALE);
        _icon->setHeight(_icon->height() * MINI_MODE_ICON_SCALE);
    }
    _icon->setX(roundHalfUp((_buttonSize - _icon->width()) / 2));
    // In a view 200 high, with a square of 80 and an icon of 40, this gives 200 - 80 + 20 = 140.
    _icon->setY(roundHalfUp(height() - _buttonSize + (_buttonSize - _icon->height()) / 2));
    tintIcon();
    addChild(_icon);
}

void CtaView::tintIcon()
{
    GraphicsUtil::recolour(_icon, isHighlighted() ? highlightForeColour() : UXConstants::COLOUR_WHITE);
}

} // namespace player
