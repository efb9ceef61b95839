/*
 * Runs the life of a guidance panel: creation adds, sizes, colours and places the children, and
 * then hides the form. Layout places everything as if the error band were closed, and afterwards
 * shifts the moving children if it is open. Opening and closing the band use that same shift, so
 * the panel returns to its former height.
 */
#include "player/guidance/Form.h"

#include "player/beacons/StatsLogger.h"
#include "player/guidance/GuidanceControls.h"
#include "player/kit/AccessibilityEvents.h"
#include "player/kit/Control.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/IconButton.h"
#include "player/kit/IconsUtil.h"
#include "player/kit/TextButton.h"
#include "player/kit/TextEngineTextField.h"
#include "player/records/StatsData.h"
#include "player/texts/Copy.h"

namespace player {

using runtime::toInt32;

namespace {

constexpr double ERROR_BAND_ALPHA = 0.7;

} // namespace

Form::Form()
    : _closeButton(runtime::make<VantorIconButton>(Control::AGE_CONSENT_FORM_CLOSE, IconsUtil::CLOSE(),
          Copy::accessibleAgeConsentFormCloseBtn(), "", UXConstants::COLOUR_POPUP_BACKGROUND))
    , _errorText(TextFactory::getTextField())
    , _title(TextFactory::getTextField(Copy::guidanceTitle(), std::nullopt, true))
{
}

// These steps are virtual calls, so they belong here and not in the constructor, where a derived
// form's overrides would not be reached. Sizing precedes layout, which reads the close button's
// width and the title's text height.
void Form::onCreated()
{
    Sprite::onCreated();
    initDisplayObjects();
    sizeDisplayObjects();
    // A control's own default is black, which would not show against the panel.
    setHighlightColour(UXConstants::COLOUR_RED);
    layOut();
    // The qualified call passes by a derived override, which would otherwise act on a form that
    // was never shown.
    Sprite::setVisible(false);
}

void Form::initDisplayObjects()
{
    // The band's placement sets this box's size, so the field must not resize itself.
    _errorText->setAutoSize(TextEngineTextField::AutoSize::None);
    _errorText->setVisible(false);
    _errorBackground->setVisible(false);

    // Later children are drawn over earlier ones, so the panel comes first and the error text
    // follows its band.
    addChild(_background);
    addChild(_closeButton);
    addChild(_title);
    addChild(_errorBackground);
    addChild(_errorText);
    addMovingChild(_keyLine);
}

// A child added here must have its y set anew in each layout; otherwise, with the error showing,
// every layout would shift it further.
void Form::addMovingChild(const std::shared_ptr<runtime::DisplayObject>& child)
{
    addChild(child);
    _displayObjectsToMoveWhenErroring.push_back(child);
}

void Form::sizeDisplayObjects()
{
    _closeButton->setWidth(UXConstants::FORM_CLOSE_BUTTON_SIZE());
    _closeButton->setHeight(UXConstants::FORM_CLOSE_BUTTON_SIZE());
    _title->setTextFormat(UXConstants::headingTextFormat());

    auto errorFormat = UXConstants::standardTextFormat();
    errorFormat.align = runtime::TextAlign::Center;
    _errorText->setTextFormat(errorFormat);
}

void Form::setShowError(bool show)
{
    // Showing the error twice must not shift the controls twice.
    if (std::exchange(_showingError, show) == show)
        return;
    _errorBackground->setVisible(show);
    _errorText->setVisible(show);
    shiftControls(show ? _errorYshift : -_errorYshift);
}

void Form::setHighlightColour(runtime::Colour colour)
{
    _closeButton->setHighlightColour(colour.rgb());
}

void Form::setEnableToolTips(bool enable)
{
    _closeButton->setEnableToolTip(enable);
}

void Form::reset()
{
    // Names the base version, so an override's extra steps, such as moving the focus, are not run.
    Form::setShowError(false);
}

// Only resizes; a derived form rescales its own parts and then has to call the layout.
void Form::onDPIchange()
{
    sizeDisplayObjects();
}

void Form::layOut()
{
    // Taken before anything is placed, so that the shift below and a later closing of the band use
    // the same amount.
    _errorYshift = errorHeight() + GuidanceControls::MINI_PADDING();
    _closeButton->setX(GuidanceControls::WIDTH() - _closeButton->width());

    const int titleBottom = placeText(*_title, GuidanceControls::CONTENT_YPOSITION());
    const int keyLineY = layOutContent(titleBottom + GuidanceControls::MINI_PADDING());
    GraphicsUtil::fillGraphics(_keyLine->graphics(), GuidanceControls::WIDTH(), 1, UXConstants::COLOUR_LIGHT_GREY);
    _keyLine->setY(keyLineY);
    layOutButtons(keyLineY + 1);
    // With the key line at 200 and buttons 40 high, the panel is 241 high. An open band with a
    // shift of 35 then moves the key line to 235 and makes the panel 276.
    setPanelHeight(keyLineY + 1 + GuidanceControls::BUTTON_HEIGHT());

    if (_showingError)
        shiftControls(_errorYshift);
}

int Form::placeText(TextEngineTextField& text, int y)
{
    // Less the gutters, so that the letters line up with the boxes below them.
    const double margin = GuidanceControls::PADDING() - TextEngineTextField::LEFT_GUTTER;
    // The width comes first, because the text height returned below depends on where the lines
    // wrap.
    text.setWidth(GuidanceControls::WIDTH() - 2 * margin);
    text.setX(margin);
    text.setY(y);
    return toInt32(y + text.textHeight());
}

void Form::placeButton(VantorTextButton& button, int x, int y, int width)
{
    button.setX(x);
    button.setY(y);
    button.setWidth(width);
    button.setHeight(GuidanceControls::BUTTON_HEIGHT());
}

std::shared_ptr<VantorTextButton> Form::makeButton(std::string_view controlName, std::string_view label)
{
    return runtime::make<VantorTextButton>(controlName, label, label, UXConstants::COLOUR_POPUP_BACKGROUND);
}

// Draws and places the band without showing it; its visibility belongs to the error state. In a
// band 30 high, a text of 18 starts 6 below the top.
void Form::placeErrorBand(int y)
{
    GraphicsUtil::fillGraphics(_errorBackground->graphics(), GuidanceControls::WIDTH(), errorHeight(),
        UXConstants::COLOUR_RED, ERROR_BAND_ALPHA);
    _errorBackground->setY(y);
    _errorText->setWidth(GuidanceControls::WIDTH());
    _errorText->setHeight(_errorText->textHeight());
    _errorText->setY(toInt32(y + (errorHeight() - _errorText->textHeight()) / 2));
}

void Form::sayAlert(std::string message)
{
    dispatchEvent(ScreenReaderAlertEvent(ScreenReaderAlertEvent::SAY_ALERT, std::move(message)));
}

bool Form::lastActionWasKeyPress()
{
    return StatsLogger::lastAction() == StatsData::ACTION_KEY_PRESS;
}

int Form::errorHeight()
{
    return UXConstants::cut(30);
}

// A negative shift closes the band. The panel grows or shrinks by the same amount, so the buttons
// stay at its lower edge.
void Form::shiftControls(int shift)
{
    for (const auto& node : _displayObjectsToMoveWhenErroring)
        node->setY(node->y() + shift);
    setPanelHeight(_panelHeight + shift);
}

// The stored height and the drawn background change together here, so the height must not be set
// elsewhere.
void Form::setPanelHeight(int height)
{
    _panelHeight = height;
    GraphicsUtil::fillGraphics(
        _background->graphics(), GuidanceControls::WIDTH(), height, UXConstants::COLOUR_POPUP_BACKGROUND);
}

} // namespace player
