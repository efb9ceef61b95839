/*
 * Adds a warning with an icon, a tick box and a continue button to the shared form. The base class
 * drives creation and layout and calls back into the overrides here. Showing the form registers
 * its controls for keyboard and screen reader use, and hiding it undoes that and closes the error
 * band.
 */
#include "player/guidance/AgeConsentForm.h"

#include "player/guidance/GuidanceControls.h"
#include "player/guidance/TickBox.h"
#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/IconButton.h"
#include "player/kit/IconsUtil.h"
#include "player/kit/TextButton.h"
#include "player/kit/TextEngineTextField.h"
#include "player/texts/Copy.h"

namespace player {

namespace {

/// Leaves room for the icon on the first line.
constexpr std::string_view INDENT = "    ";

runtime::TextFormat warningFormat()
{
    auto format = UXConstants::copyTextFormat();
    // The blanks alone would let the first letter touch the icon.
    format.indent = UXConstants::cut(3);
    return format;
}

} // namespace

AgeConsentForm::AgeConsentForm()
    : _gIcon(DPIcalculator::scaleForDPI(IconsUtil::GUIDANCE()))
    , _warningTextField(TextFactory::getTextField(INDENT, warningFormat(), true))
    , _tickBox(runtime::make<TickBox>(Control::OVER_16_UNCHECKED, Copy::accessibleOver16UnChecked(),
          Control::OVER_16_CHECKED, Copy::accessibleOver16Checked(), Copy::over16()))
    , _continueButton(makeButton(Control::AGE_CONSENT_FORM_CONTINUE, Copy::continueBtn()))
{
}

void AgeConsentForm::initDisplayObjects()
{
    Form::initDisplayObjects();
    // Set before the first layout, which measures this text to centre it in the band.
    _errorText->setText(Copy::confirmAge());
    _gIcon->setTakesPointer(false);
    addChild(_gIcon);
    addChild(_warningTextField);
    // The tick box and the button stand at or below the error band, so they must move with it; the
    // icon and warning stay put.
    addMovingChild(_tickBox);
    addMovingChild(_continueButton);
}

void AgeConsentForm::setWarning(std::string_view warning)
{
    _warningTextField->setText(std::string(INDENT).append(warning));
    // A longer warning may wrap onto more lines, which moves everything below it.
    layOut();
}

bool AgeConsentForm::over16ticked() const
{
    return _tickBox->selected();
}

void AgeConsentForm::setVisible(bool visible)
{
    // Without this check, a repeated call would register the controls twice or announce the form
    // again.
    if (visible == this->visible())
        return;
    Form::setVisible(visible);
    if (visible)
        onShown();
    else
        onHidden();
}

void AgeConsentForm::onShown()
{
    // The tab order is tick box, continue, close, at 51 to 53, although the close button stands at
    // the top.
    _tickBox->registerAccessibleComponent(TAB_INDEX_OFFSET + 1);
    _continueButton->registerAccessibleComponent(TAB_INDEX_OFFSET + 2);
    _closeButton->registerAccessibleComponent(TAB_INDEX_OFFSET + 3);
    sayAlert(Copy::guidanceTitle() + " " + _warningTextField->text() + " " + _tickBox->accessibleName());
    // Only keyboard users have their focus moved into the form.
    if (lastActionWasKeyPress())
        _tickBox->setFocusOnComponent();
}

void AgeConsentForm::onHidden()
{
    _tickBox->deregisterAccessibleComponent();
    _continueButton->deregisterAccessibleComponent();
    _closeButton->deregisterAccessibleComponent();
    reset();
}

void AgeConsentForm::setShowError(bool show)
{
    Form::setShowError(show);
    // Runs even if the error was showing already, so another failed attempt by key returns the
    // focus to the tick box.
    if (show && lastActionWasKeyPress())
        _tickBox->setFocusOnComponent();
}

void AgeConsentForm::setHighlightColour(runtime::Colour colour)
{
    Form::setHighlightColour(colour);
    _continueButton->setHighlightColour(colour.rgb());
    _tickBox->setHighlightColour(colour);
}

void AgeConsentForm::onDPIchange()
{
    Form::onDPIchange();
    DPIcalculator::scaleForDPI(_gIcon);
    // The format holds a scaled indent, so it has to be built again. The base class only resizes
    // its parts, which is why the layout is run here.
    _warningTextField->setTextFormat(warningFormat());
    layOut();
}

int AgeConsentForm::layOutContent(int y)
{
    const int warningBottom = placeText(*_warningTextField, y);
    // The icon is lined up with the first line of the warning, in the space that the indent
    // leaves.
    _gIcon->setX(GuidanceControls::PADDING());
    _gIcon->setY(y + TextEngineTextField::TOP_GUTTER + UXConstants::cut(1));

    y = warningBottom + GuidanceControls::CONTENT_YPOSITION();
    // The band and the tick box share the same height on purpose: the band is hidden while closed,
    // and opening it shifts the tick box down.
    placeErrorBand(y);
    _tickBox->setX(GuidanceControls::PADDING());
    _tickBox->setY(y);
    return y + TickBox::DIMENSIONS() + GuidanceControls::CONTENT_YPOSITION();
}

void AgeConsentForm::layOutButtons(int y)
{
    placeButton(*_continueButton, 0, y, GuidanceControls::WIDTH());
}

} // namespace player
