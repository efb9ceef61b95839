#include "player/guidance/GuidanceControls.h"

#include "player/guidance/AgeConsentForm.h"
#include "player/guidance/PGlockForm.h"
#include "player/guidance/PinPasswordForm.h"
#include "player/kit/GraphicsUtil.h"

namespace player {

using runtime::make;
using runtime::roundHalfUp;

GuidanceControls::GuidanceControls()
    : _ageConsentForm(make<AgeConsentForm>())
    , _pgLockForm(make<PGlockForm>())
    , _pinPasswordForm(make<PinPasswordForm>())
{
}

void GuidanceControls::onCreated()
{
    ObservableSprite::onCreated();
    addChild(_backGround);
    for (const auto& form : forms())
        addChild(form);
    layOut();
}

std::array<std::shared_ptr<Form>, 3> GuidanceControls::forms() const
{
    return {_pinPasswordForm, _ageConsentForm, _pgLockForm};
}

std::shared_ptr<Form> GuidanceControls::activeForm() const
{
    if (_state == STATE_NONE || _state == STATE_AGE_CONSENT)
        return _ageConsentForm;
    if (_state == STATE_PG_LOCK_CHOICE)
        return _pgLockForm;
    return _pinPasswordForm;
}

void GuidanceControls::setState(State state)
{
    if (state == _state)
        return;
    const auto self = runtime::shared(this);
    activeForm()->setVisible(false);
    activeForm()->reset();

    _state = state;
    if (activeForm() == _pinPasswordForm)
        _pinPasswordForm->setState(state);
    activeForm()->setVisible(true);
    layOut();
}

bool GuidanceControls::showError() const
{
    return activeForm()->showError();
}

void GuidanceControls::setShowError(bool show)
{
    activeForm()->setShowError(show);
    layOut();
}

void GuidanceControls::setHighlightColour(runtime::Colour colour)
{
    if (std::exchange(_highlightColour, colour) == colour)
        return;
    for (const auto& form : forms())
        form->setHighlightColour(colour);
}

void GuidanceControls::setEnableToolTips(bool enable)
{
    for (const auto& form : forms())
        form->setEnableToolTips(enable);
}

void GuidanceControls::setWarning(std::string_view warning)
{
    _ageConsentForm->setWarning(warning);
    layOut();
}

bool GuidanceControls::over16ticked() const
{
    return _ageConsentForm->over16ticked();
}

void GuidanceControls::setPGlockFormShouldShowPlayButton(bool show)
{
    _pgLockForm->setShowPlayButton(show);
}

void GuidanceControls::setPlayAfterPGlockSetup(bool play)
{
    _pinPasswordForm->setPlayAfterPGlockSetup(play);
}

bool GuidanceControls::isShowingPINpad() const
{
    return _pinPasswordForm->isShowingPINpad();
}

void GuidanceControls::setShouldShowPINpad(bool show)
{
    if (show == isShowingPINpad())
        return;
    _pinPasswordForm->setShouldShowPINpad(show);
    layOut();
}

const std::string& GuidanceControls::enteredPin() const
{
    return _pinPasswordForm->inputText();
}

void GuidanceControls::clearInputField()
{
    _pinPasswordForm->clearInputField();
}

void GuidanceControls::addToInputTextfield(std::string_view value)
{
    _pinPasswordForm->addToInputTextfield(value);
}

void GuidanceControls::deleteCharacterFromInputTextfield()
{
    _pinPasswordForm->deleteCharacterFromInputTextfield();
}

void GuidanceControls::commitProperties()
{
    if (_changedDPI) {
        for (const auto& form : forms())
            form->onDPIchange();
    }
    if (_changedVisibility) {
        activeForm()->setVisible(visible());
        if (!visible()) {
            _ageConsentForm->reset();
            _pinPasswordForm->reset();
        }
    }
    if (_changedSize || _changedDPI || _changedVisibility)
        layOut();
    ObservableSprite::commitProperties();
}

void GuidanceControls::layOut()
{
    GraphicsUtil::fillGraphics(_backGround->graphics(), width(), height(), UXConstants::COLOUR_OVERLAY_BACKGROUND,
        UXConstants::ALPHA_OVERLAY_BACKGROUND);
    for (const auto& form : forms())
        centre(*form);
}

void GuidanceControls::centre(Form& form) const
{
    // With the pad, or with a long warning, a form is higher than a phone held sideways, and its buttons
    // would lie off the screen.
    const double scale = form.panelHeight() > height() && height() > 0 ? height() / form.panelHeight() : 1;
    form.setScaleX(scale);
    form.setScaleY(scale);
    form.setX(roundHalfUp((width() - WIDTH() * scale) / 2));
    form.setY(roundHalfUp((height() - form.panelHeight() * scale) / 2));
}

} // namespace player
