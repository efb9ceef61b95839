/*
 * Draws the warning banner, dark or red, and works out how high its text will be. One routine
 * fills both the shown text field and a second one kept for measuring, so the height can be had
 * before the banner is laid out. Changes of message, size, position and DPI wait for the commit,
 * while a change of form is drawn at once. The padlock's visibility is set from outside and has to
 * be settled before the layout, as it narrows the text.
 */
#include "player/guidance/GuidanceWarning.h"

#include "player/guidance/Padlock.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/IconButton.h"
#include "player/kit/IconsUtil.h"
#include "player/kit/TextEngineTextField.h"
#include "player/texts/Copy.h"

namespace player {

namespace {

constexpr std::uint32_t PADLOCK_TAB_INDEX = 51;
constexpr std::uint32_t CLOSE_BUTTON_TAB_INDEX = 52;
/// Leaves room for the icon on the first line.
constexpr std::string_view INDENT = "     ";
constexpr double ICON_DROP = 3;

// Worked out at each call, because cut() follows the present DPI multiplier.
int margin()
{
    return UXConstants::cut(GuidanceWarning::BASE_PADDING);
}

void updateFocusRing(AccessibleSprite& button, std::uint32_t tabIndex, bool enable)
{
    // A hidden button is taken out of the ring even when the ring is being turned on, so this has
    // to run again after a button's visibility changes.
    if (enable && button.visible())
        button.registerAccessibleComponent(tabIndex);
    else
        button.deregisterAccessibleComponent();
}

} // namespace

GuidanceWarning::GuidanceWarning()
    : _icon(IconsUtil::GUIDANCE())
    , _textField(TextFactory::getTextField({}, std::nullopt, true))
    , _measuringField(TextFactory::getTextField({}, std::nullopt, true))
    , _padlock(runtime::make<Padlock>())
    , _closeButton(runtime::make<VantorIconButton>(Control::CLOSE_GUIDANCE_WARNING, IconsUtil::CLOSE(),
          Copy::toolTipCloseGuidance(), "", UXConstants::COLOUR_RED))
{
}

void GuidanceWarning::onCreated()
{
    ObservableSprite::onCreated();
    addChild(_icon);
    addChild(_textField);
    addChild(_padlock);
    addChild(_closeButton);
    // Clicks on the background and the icon pass to what lies beneath, while the two buttons still
    // take theirs.
    setTakesPointer(false);
    _icon->setTakesPointer(false);
    _icon->setChildrenTakePointer(false);
    _closeButton->setHighlightColour(UXConstants::COLOUR_RED2);
    sizeForDPI();
    setVisible(false);
}

void GuidanceWarning::destroy()
{
    _padlock->destroy();
    _closeButton->destroy();
    ObservableSprite::destroy();
}

void GuidanceWarning::setContinuousPlay(bool continuousPlay)
{
    _continuousPlay = continuousPlay;
    fillAndPositionDisplayObjects();
}

double GuidanceWarning::textHeight() const
{
    // The format is set before each measurement, since sizeForDPI() renews only that of the shown
    // field.
    _measuringField->setTextFormat(UXConstants::standardTextFormat());
    fillText(*_measuringField);
    return _measuringField->textHeight();
}

void GuidanceWarning::setEnableAccessibility(bool enable)
{
    const bool wasEnabled = std::exchange(_accessibilityEnabled, enable);
    // Turning on what is already on goes through, to bring the ring in line with the buttons now
    // visible. The message is spoken only on the change from off to on.
    if (!enable && !wasEnabled)
        return;
    updateFocusRing(*_padlock, PADLOCK_TAB_INDEX, enable);
    updateFocusRing(*_closeButton, CLOSE_BUTTON_TAB_INDEX, enable);
    if (!wasEnabled && !_message.empty())
        dispatchEvent(ScreenReaderAlertEvent(ScreenReaderAlertEvent::SAY_ALERT, _message));
}

void GuidanceWarning::commitProperties()
{
    if (_changedDPI)
        sizeForDPI();
    // The exchange stands first so that the flag is cleared whichever other change is present.
    if (std::exchange(_changedMessage, false) || _changedSize || _changedPosition || _changedDPI)
        fillAndPositionDisplayObjects();
    ObservableSprite::commitProperties();
}

void GuidanceWarning::sizeForDPI()
{
    DPIcalculator::scaleForDPI(_icon);
    _textField->setTextFormat(UXConstants::standardTextFormat());
    _padlock->onDPIchange();
    _closeButton->setWidth(UXConstants::WARNING_CLOSE_BUTTON_SIZE());
    _closeButton->setHeight(UXConstants::WARNING_CLOSE_BUTTON_SIZE());
}

void GuidanceWarning::fillAndPositionDisplayObjects()
{
    GraphicsUtil::fillSprite(*this, width(), height(),
        _continuousPlay ? UXConstants::COLOUR_RED : UXConstants::COLOUR_BLACKISH, BACKGROUND_ALPHA);

    fillText(*_textField);
    _textField->setX(margin());
    // Text 50 high in a banner 80 high starts at 15, and the icon hangs slightly below that top
    // edge.
    _textField->setY((height() - _textField->textHeight()) / 2);
    _icon->setX(margin());
    _icon->setY(_textField->y() + DPIcalculator::adjustForDPI(ICON_DROP));

    // Both buttons get the same place at the right edge, as the text leaves room for only one.
    for (ObservableSprite* button : std::initializer_list<ObservableSprite*>{_padlock.get(), _closeButton.get()}) {
        button->setX(width() - button->width());
        button->setY((height() - button->height()) / 2);
    }
    _closeButton->setVisible(_continuousPlay);
}

void GuidanceWarning::fillText(TextEngineTextField& field) const
{
    const int padlockWidth = _padlock->visible() ? Padlock::DIMENSIONS() : 0;
    const int buttonWidth = _continuousPlay ? UXConstants::WARNING_CLOSE_BUTTON_SIZE() : padlockWidth;
    // At a width of 280, with margins of 8 and a padlock 40 wide, the text gets 280 - 16 - 40 =
    // 224.
    field.setWidth(width() - 2 * margin() - buttonWidth);
    field.setText(std::string(INDENT) + _message);
}

} // namespace player
