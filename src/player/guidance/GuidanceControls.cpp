/*
 * Keeps three forms centred over a dimmed background and shows one of them, chosen by the state.
 * The forms are made together, by the first call that cannot do without them, and what was set
 * earlier waits in fields until that moment. Changes of size, DPI and visibility are gathered in
 * the commit, which ends in the same layout that a change of state uses.
 */
#include "player/guidance/GuidanceControls.h"

#include "player/guidance/AgeConsentForm.h"
#include "player/guidance/PGlockForm.h"
#include "player/guidance/PinPasswordForm.h"
#include "player/kit/GraphicsUtil.h"

namespace player {

using runtime::make;
using runtime::roundHalfUp;

void GuidanceControls::onCreated()
{
    ObservableSprite::onCreated();
    addChild(_backGround);
    layOut();
}

std::vector<std::shared_ptr<Form>> GuidanceControls::forms() const
{
    // One pointer answers for all three, because build() makes them in one go and assigns this one
    // last. Before that the list is empty, so callers can loop over it without a check.
    if (!_pinPasswordForm)
        return {};
    return {_pinPasswordForm, _ageConsentForm, _pgLockForm};
}

void GuidanceControls::build()
{
    if (_pinPasswordForm)
        return;
    _ageConsentForm = make<AgeConsentForm>();
    _pgLockForm = make<PGlockForm>();
    _pinPasswordForm = make<PinPasswordForm>();
    for (const auto& form : forms()) {
        addChild(form);
        // Until a colour other than the initial one has been set, the forms keep their own.
        if (_highlightColourChosen)
            form->setHighlightColour(_highlightColour);
        if (_toolTipsEnabled)
            form->setEnableToolTips(*_toolTipsEnabled);
    }
    if (_warning)
        _ageConsentForm->setWarning(*_warning);
    _pinPasswordForm->setShouldShowPINpad(_showsPINpad);
    layOut();
}

std::shared_ptr<Form> GuidanceControls::activeForm() const
{
    if (!_pinPasswordForm)
        return nullptr;
    // STATE_NONE shares the consent form, so there is an active form as soon as any are built. The
    // PIN form serves the setup and both ways of entering, and is told which by its own
    // setState().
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
    // Keeps this object alive to the end of the method, even if a step below releases its last
    // other owner.
    const auto self = runtime::shared(this);
    build();
    // The old form must be hidden and reset while _state still names it. Going from 1 to 2 hides
    // the lock choice and shows the PIN form; going from 2 to 4 hides, resets and shows the same
    // PIN form.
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
    return _pinPasswordForm && activeForm()->showError();
}

void GuidanceControls::setShowError(bool show)
{
    build();
    activeForm()->setShowError(show);
    layOut();
}

void GuidanceControls::setHighlightColour(runtime::Colour colour)
{
    if (std::exchange(_highlightColour, colour) == colour)
        return;
    _highlightColourChosen = true;
    for (const auto& form : forms())
        form->setHighlightColour(colour);
}

void GuidanceControls::setEnableToolTips(bool enable)
{
    _toolTipsEnabled = enable;
    for (const auto& form : forms())
        form->setEnableToolTips(enable);
}

void GuidanceControls::setWarning(std::string_view warning)
{
    _warning = warning;
    if (!_ageConsentForm)
        return;
    _ageConsentForm->setWarning(warning);
    layOut();
}

bool GuidanceControls::over16ticked() const
{
    return _ageConsentForm && _ageConsentForm->over16ticked();
}

void GuidanceControls::setPGlockFormShouldShowPlayButton(bool show)
{
    build();
    _pgLockForm->setShowPlayButton(show);
}

void GuidanceControls::setPlayAfterPGlockSetup(bool play)
{
    build();
    _pinPasswordForm->setPlayAfterPGlockSetup(play);
}

bool GuidanceControls::isShowingPINpad() const
{
    return _showsPINpad;
}

void GuidanceControls::setShouldShowPINpad(bool show)
{
    // The value is stored before the test for a form, so one set early still reaches the form
    // through build().
    if (std::exchange(_showsPINpad, show) == show || !_pinPasswordForm)
        return;
    _pinPasswordForm->setShouldShowPINpad(show);
    layOut();
}

const std::string& GuidanceControls::enteredPin() const
{
    // The result is a reference, so the empty text has to outlive the call.
    static const std::string NONE;
    return _pinPasswordForm ? _pinPasswordForm->inputText() : NONE;
}

void GuidanceControls::clearInputField()
{
    if (_pinPasswordForm)
        _pinPasswordForm->clearInputField();
}

void GuidanceControls::addToInputTextfield(std::string_view value)
{
    build();
    _pinPasswordForm->addToInputTextfield(value);
}

void GuidanceControls::deleteCharacterFromInputTextfield()
{
    if (_pinPasswordForm)
        _pinPasswordForm->deleteCharacterFromInputTextfield();
}

void GuidanceControls::commitProperties()
{
    // The forms take the new DPI before the layout below reads their panel heights.
    if (_changedDPI) {
        for (const auto& form : forms())
            form->onDPIchange();
    }
    if (_changedVisibility && visible())
        build();
    if (_changedVisibility && _pinPasswordForm) {
        activeForm()->setVisible(visible());
        // Hiding clears the consent and the PIN but leaves _state alone, so the overlay comes back
        // with the same form unless another state is set.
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
    // A form 400 high on a display of 600 by 300 is scaled by 0.75. With WIDTH() at 297 it is
    // drawn 222.75 wide, so x is 189 and y is 0. While the height is still 0 the scale stays 1.
    form.setScaleX(scale);
    form.setScaleY(scale);
    form.setX(roundHalfUp((width() - WIDTH() * scale) / 2));
    form.setY(roundHalfUp((height() - form.panelHeight() * scale) / 2));
}

} // namespace player
