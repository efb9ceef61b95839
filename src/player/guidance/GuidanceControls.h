#pragma once

#include "player/kit/ObservableSprite.h"
#include "player/kit/UXConstants.h"
#include "runtime/display/Shape.h"

#include <optional>
#include <string>
#include <vector>

namespace player {

class AgeConsentForm;
class Form;
class PGlockForm;
class PinPasswordForm;

/// Dims the display and shows one guidance form in its middle. It decides nothing: what the viewer
/// chooses bubbles out of it as a click on a control, whose name is its id. The forms are built when they are first
/// wanted: most plays never show them, and their text would hold up the start.
class GuidanceControls : public ObservableSprite {
public:
    enum State {
        STATE_NONE = -1,
        STATE_AGE_CONSENT = 0,
        STATE_PG_LOCK_CHOICE = 1,
        STATE_SETUP_PIN = 2,
        STATE_ENTER_PIN_AND_PLAY = 4,
        STATE_ENTER_PIN_AND_UNLOCK = 5,
    };

    /// What the forms share, in pixels for the present DPI multiplier.
    static int WIDTH() { return UXConstants::cut(297); }
    static int PADDING() { return UXConstants::cut(26); }
    static int MINI_PADDING() { return UXConstants::cut(12); }
    static int BUTTON_HEIGHT() { return UXConstants::cut(42); }
    static int CONTENT_YPOSITION() { return UXConstants::cut(20); }

    /// It is kept while the overlay is hidden. A change resets the form that showed.
    State state() const { return _state; }
    void setState(State state);
    /// Of the active form.
    bool showError() const;
    void setShowError(bool show);

    runtime::Colour highlightColour() const { return _highlightColour; }
    void setHighlightColour(runtime::Colour colour);
    void setEnableToolTips(bool enable);

    void setWarning(std::string_view warning);
    bool over16ticked() const;
    void setPGlockFormShouldShowPlayButton(bool show);

    void setPlayAfterPGlockSetup(bool play);
    bool isShowingPINpad() const;
    void setShouldShowPINpad(bool show);
    const std::string& enteredPin() const;
    void clearInputField();
    void addToInputTextfield(std::string_view value);
    void deleteCharacterFromInputTextfield();

protected:
    void onCreated() override;
    void commitProperties() override;

private:
    /// None until they are built.
    std::vector<std::shared_ptr<Form>> forms() const;
    std::shared_ptr<Form> activeForm() const;
    void build();
    void layOut();
    void centre(Form& form) const;

    const std::shared_ptr<runtime::Shape> _backGround = runtime::make<runtime::Shape>();
    std::shared_ptr<AgeConsentForm> _ageConsentForm;
    std::shared_ptr<PGlockForm> _pgLockForm;
    std::shared_ptr<PinPasswordForm> _pinPasswordForm;
    State _state = STATE_NONE;
    // What the forms are given when they are built.
    runtime::Colour _highlightColour;
    bool _highlightColourChosen = false;
    std::optional<bool> _toolTipsEnabled;
    std::optional<std::string> _warning;
    bool _showsPINpad = false;
};

} // namespace player
