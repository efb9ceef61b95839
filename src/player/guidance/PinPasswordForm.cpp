/*
 * Runs one form for setting up a PIN and for entering it, with a typed field or an on-screen pad.
 * The state, the choice to play after setup and the pad setting each lead to rebuild when they
 * change, which renews texts, button, layout and tab list together. The field stays outside that
 * list, so the key and focus handlers at the end link it to the control that follows it. They
 * handle Shift+Tab, Enter and focus that arrives from nowhere.
 */
#include "player/guidance/PinPasswordForm.h"

#include "player/guidance/PINpad.h"
#include "player/guidance/StarableInputField.h"
#include "player/kit/Control.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/IconButton.h"
#include "player/kit/LinkTextButton.h"
#include "player/kit/TextButton.h"
#include "player/kit/TextEngineTextField.h"
#include "player/texts/Copy.h"
#include "runtime/display/Stage.h"

namespace player {

using runtime::KeyCode;
using runtime::KeyEvent;
using runtime::make;
using runtime::toInt32;

namespace {

constexpr double FIELD_HEIGHT = 40;

// The label is held as something to call, so the text is fetched when applyAffirmative sets the
// button.
struct Affirmative {
    std::string_view controlName;
    CopyEntry label;
};

// playAfterSetUp counts only while a PIN is set up. States other than setup and unlock, STATE_NONE
// included, get the play button.
Affirmative affirmativeFor(GuidanceControls::State state, bool playAfterSetUp)
{
    if (state == GuidanceControls::STATE_ENTER_PIN_AND_UNLOCK)
        return {Control::ENTER_PIN_FORM_UNLOCK, Copy::unlock};
    if (state != GuidanceControls::STATE_SETUP_PIN)
        return {Control::ENTER_PIN_FORM_PLAY, Copy::play};
    if (playAfterSetUp)
        return {Control::SETUP_PIN_FORM_ACTIVATE_AND_PLAY, Copy::play};
    return {Control::SETUP_PIN_FORM_ACTIVATE_AND_LOCK, Copy::activateBtn};
}

runtime::TextFormat linkFormat()
{
    return UXConstants::getTextFormat(UXConstants::copyFontSize(), UXConstants::COLOUR_WHITE);
}

// The node must have its final width by now. In a form 300 wide, a node of 279 gives 10.5, which
// rounds up to 11.
void centreAt(runtime::DisplayObject& node, int y)
{
    node.setX(runtime::roundHalfUp((GuidanceControls::WIDTH() - node.width()) / 2));
    node.setY(y);
}

} // namespace

PinPasswordForm::PinPasswordForm()
    : _ctaText(TextFactory::getTextField(Copy::enterAPIN(), UXConstants::subheadingTextFormat(), true))
    , _infoText(TextFactory::getTextField({}, UXConstants::copyTextFormat(), true))
    , _inputTextfield(make<StarableInputField>())
    , _PINpad(make<PINpad>())
    , _forgottenLink(make<LinkTextButton>(
          Control::FORGOTTEN_PIN, Copy::forgottenPin(), Copy::PGlinkDescription(), Copy::forgottenPin(), linkFormat()))
    , _affirmativeButton(makeButton({}, {}))
{
}

void PinPasswordForm::initDisplayObjects()
{
    Form::initDisplayObjects();
    addChild(_ctaText);
    addChild(_infoText);
    addMovingChild(_inputTextfield);
    addMovingChild(_PINpad);
    addMovingChild(_forgottenLink);
    addMovingChild(_affirmativeButton);
    _PINpad->setVisible(false);
    _inputTextfield->setStarred(true);
    _inputTextfield->setPinEntry(true);

    // Captured, so as to come before the controls and before the focus ring.
    addEventListener(KeyEvent::DOWN, {this, &PinPasswordForm::onKeyDown}, runtime::Capture::Yes);
    addEventListener(runtime::FocusEvent::IN, {this, &PinPasswordForm::onFocusIn});
}

// The form starts in STATE_NONE with an unnamed button and no tab list, so the first real state is
// what fills them in.
void PinPasswordForm::setState(GuidanceControls::State state)
{
    if (std::exchange(_state, state) != state)
        rebuild();
}

void PinPasswordForm::setPlayAfterPGlockSetup(bool play)
{
    if (std::exchange(_playAfterPGlockSetup, play) != play)
        rebuild();
}

void PinPasswordForm::setShouldShowPINpad(bool show)
{
    if (std::exchange(_shouldShowPINpad, show) == show)
        return;
    // The new mode is already stored here, so closing the error on a visible form moves the focus
    // by that mode: to the field if the pad has just gone.
    if (showError())
        setShowError(false);
    rebuild();
}

const std::string& PinPasswordForm::inputText() const
{
    return _inputTextfield->text();
}

void PinPasswordForm::setInputText(std::string_view text)
{
    _inputTextfield->setText(text);
}

void PinPasswordForm::addToInputTextfield(std::string_view value)
{
    setInputText(std::string(inputText()).append(value));
}

// An empty text is left alone, as size() - 1 would wrap round to a huge number.
void PinPasswordForm::deleteCharacterFromInputTextfield()
{
    if (!inputText().empty())
        setInputText(inputText().substr(0, inputText().size() - 1));
}

void PinPasswordForm::setVisible(bool visible)
{
    // Tested before the base call changes visible(), so a repeated true neither speaks nor moves
    // the focus. The exchange empties the alert, which keeps it from being spoken again until
    // applyTexts sets a new one.
    if (visible && !this->visible()) {
        if (auto alert = std::exchange(_screenReaderAlertText, {}))
            sayAlert(std::move(*alert));
        if (!_shouldShowPINpad)
            _inputTextfield->focus();
    }
    // Else the hidden field would go on taking the keys, and keep a soft keyboard up.
    if (!visible && _inputTextfield->actualTextfield()->hasFocus())
        stage()->setFocus(nullptr);
    Form::setVisible(visible);
    setEnableAccessibility(visible);
}

// Controls get consecutive indices in list order. Leaving the ring goes through the same list, so
// _tabList must not be replaced while this is on; rebuild switches it off first.
void PinPasswordForm::setEnableAccessibility(bool enable)
{
    if (std::exchange(_accessibilityEnabled, enable) == enable)
        return;
    auto tabIndex = TAB_INDEX_OFFSET;
    for (const auto& control : std::vector(_tabList)) {
        if (enable)
            control->registerAccessibleComponent(tabIndex++);
        else
            control->deregisterAccessibleComponent();
    }
}

// Runs for hiding the error as well. A hidden form takes no focus. With the pad showing, the focus
// goes to the 1 key, and only if the viewer last used the keyboard.
void PinPasswordForm::setShowError(bool show)
{
    Form::setShowError(show);
    if (!visible())
        return;
    if (!_shouldShowPINpad)
        _inputTextfield->focus();
    else if (lastActionWasKeyPress())
        _PINpad->buttons().front()->setFocusOnComponent();
}

void PinPasswordForm::setHighlightColour(runtime::Colour colour)
{
    Form::setHighlightColour(colour);
    // Kept for onDPIchange, where the pad makes new keys that have no highlight colour.
    _highlightColour = colour;
    _affirmativeButton->setHighlightColour(colour.rgb());
    _forgottenLink->setHighlightColour(colour.rgb());
    _inputTextfield->setHighlightColour(colour);
    _PINpad->setHighlightColour(colour);
}

void PinPasswordForm::reset()
{
    Form::reset();
    clearInputField();
}

void PinPasswordForm::onDPIchange()
{
    Form::onDPIchange();
    _ctaText->setTextFormat(UXConstants::subheadingTextFormat());
    _infoText->setTextFormat(UXConstants::copyTextFormat());
    _PINpad->updateForDPI();
    _PINpad->setHighlightColour(_highlightColour);
    _inputTextfield->updateForDPI();
    _forgottenLink->updateForDPI();
    // The tab list still holds the pad's old keys at this point; rebuild takes them out and lists
    // the new ones.
    rebuild();
}

// While the pad is hidden, this is the first entry of makeTabList. The two must agree, or
// Shift+Tab would skip the field or stop at the wrong control.
BaseButton& PinPasswordForm::afterField() const
{
    if (isSetUp())
        return *_affirmativeButton;
    return *_forgottenLink;
}

// Takes the old controls out of the ring before the list changes, and puts the new ones in only if
// the old ones were there. A hidden form can thus be rebuilt without entering the ring.
void PinPasswordForm::rebuild()
{
    const bool wasInRing = _accessibilityEnabled;
    setEnableAccessibility(false);

    _ctaText->setVisible(isSetUp());
    _forgottenLink->setVisible(!isSetUp());
    _PINpad->setVisible(_shouldShowPINpad);
    _inputTextfield->setShowingPINpad(_shouldShowPINpad);
    applyTexts();
    applyAffirmative();
    layOut();
    makeTabList();

    setEnableAccessibility(wasInRing);
}

void PinPasswordForm::applyTexts()
{
    const bool setUp = isSetUp();
    _closeButton->setName(setUp ? Control::SETUP_PIN_FORM_CLOSE : Control::ENTER_PIN_FORM_CLOSE);
    _closeButton->setAccessibleProperties(
        setUp ? Copy::accessibleSetupPinFormCloseBtn() : Copy::accessibleEnterPinFormCloseBtn());
    _infoText->setText(setUp ? Copy::newPINinfo() : Copy::enterPinToContinue());
    _errorText->setText(setUp ? Copy::setUpPINerror() : Copy::invalidPIN());
    // Set on each rebuild, so the next showing speaks again. During setup the heading comes before
    // the information; otherwise the heading is hidden and left out.
    _screenReaderAlertText = (setUp ? _ctaText->text() + " " : "") + _infoText->text();
    _inputTextfield->actualTextfield()->setAccessibilityProperties(
        runtime::AccessibilityProperties{(setUp ? _ctaText : _infoText)->text()});
}

void PinPasswordForm::applyAffirmative()
{
    const auto [controlName, label] = affirmativeFor(_state, _playAfterPGlockSetup);
    _affirmativeButton->setName(controlName);
    _affirmativeButton->setLabel(label());
    _affirmativeButton->setAccessibleProperties(label());
}

// The order here is the tab order. Entering a PIN with the pad gives eleven keys, then the link,
// the affirmative button and the close button: 14 entries.
void PinPasswordForm::makeTabList()
{
    _tabList.clear();
    if (_shouldShowPINpad)
        _tabList = _PINpad->buttons();
    if (!isSetUp())
        _tabList.push_back(_forgottenLink);
    _tabList.push_back(_affirmativeButton);
    _tabList.push_back(_closeButton);
}

int PinPasswordForm::layOutContent(int y)
{
    const int gap = GuidanceControls::MINI_PADDING();
    if (isSetUp())
        y = placeText(*_ctaText, y) + gap / 2;
    y = placeText(*_infoText, y) + gap;

    placeErrorBand(y);
    _inputTextfield->setWidth(GuidanceControls::WIDTH() - 2 * GuidanceControls::PADDING());
    _inputTextfield->setHeight(DPIcalculator::adjustForDPI(FIELD_HEIGHT));
    centreAt(*_inputTextfield, y);
    y = toInt32(y + _inputTextfield->height());

    // The pad is placed even while hidden, but adds to y only when it shows. With a gap of 10 and
    // the field ending at 100, a pad 180 high runs from 105 to 285 and the link starts at 290;
    // without the pad it starts at 110.
    centreAt(*_PINpad, y + gap / 2);
    if (_shouldShowPINpad)
        y = toInt32(y + _PINpad->height());
    if (isSetUp())
        return y + GuidanceControls::CONTENT_YPOSITION();

    centreAt(*_forgottenLink, y + gap);
    return toInt32(y + gap + _forgottenLink->height() + gap);
}

void PinPasswordForm::layOutButtons(int y)
{
    placeButton(*_affirmativeButton, 0, y, GuidanceControls::WIDTH());
}

void PinPasswordForm::onKeyDown(KeyEvent& event)
{
    if (event.keyCode() == KeyCode::TAB && event.shiftKey())
        return onShiftTab(event);
    // A held key would submit the emptied field again and again.
    const bool submits = event.keyCode() == KeyCode::ENTER && !event.stroke().autoRepeat;
    // Enter is left alone when its target is itself a control of this kind, so that one press does
    // not also set off the affirmative button.
    if (submits && !dynamic_cast<ReactiveAccessibleSprite*>(event.target()))
        _affirmativeButton->focusActivated();
}

void PinPasswordForm::onShiftTab(KeyEvent& event)
{
    auto& control = afterField();
    if (control.hasFocus()) {
        control.focusOut();
        // Stopped during capture, before the ring can take a step of its own away from the field.
        event.stopImmediatePropagation();
        _inputTextfield->focus();
    } else if (_inputTextfield->actualTextfield()->hasFocus()) {
        // The ring does not know the field, so it takes its step back from the control after it.
        stage()->setFocus(runtime::shared(&control));
        control.focusOut();
    }
}

// Focus that comes from no other object and lands on the control after the field is passed back to
// the field. The test of related() leaves moves between objects alone, among them the one that
// onShiftTab makes from the field to that control. With the pad showing, the field is no stop and
// nothing is redirected.
void PinPasswordForm::onFocusIn(const runtime::FocusEvent& event)
{
    if (_shouldShowPINpad || event.related() || !afterField().hasFocus())
        return;
    afterField().unhighlight();
    _inputTextfield->focus();
}

} // namespace player
