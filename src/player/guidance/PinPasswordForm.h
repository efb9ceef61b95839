#pragma once

#include "player/guidance/Form.h"
#include "player/guidance/GuidanceControls.h"

namespace runtime {
class FocusEvent;
class KeyEvent;
} // namespace runtime

namespace player {

class BaseButton;
class LinkTextButton;
class PINpad;
class StarableInputField;

/// The form in which a PIN is set up, or typed to play or to unlock. Its field is not in the focus ring:
/// the form itself makes it act as the stop before its first control.
class PinPasswordForm final : public Form {
public:
    PinPasswordForm();

    /// One of the three states that have a PIN. Give it one before showing it.
    void setState(GuidanceControls::State state);
    /// Whether setting up ends in playing, or else in locking.
    bool playAfterPGlockSetup() const { return _playAfterPGlockSetup; }
    void setPlayAfterPGlockSetup(bool play);
    bool isShowingPINpad() const { return _shouldShowPINpad; }
    /// A change closes the error band.
    void setShouldShowPINpad(bool show);

    const std::string& inputText() const;
    void setInputText(std::string_view text);
    void clearInputField() { setInputText({}); }
    void addToInputTextfield(std::string_view value);
    void deleteCharacterFromInputTextfield();

    /// Speaks its texts the first time that it shows after they have changed.
    void setVisible(bool visible) override;
    /// Whether its controls stand in the focus ring.
    void setEnableAccessibility(bool enable);
    /// Also moves the focus to where the next attempt begins.
    void setShowError(bool show) override;
    void setHighlightColour(runtime::Colour colour) override;
    void reset() override;
    void onDPIchange() override;

protected:
    void initDisplayObjects() override;
    int layOutContent(int y) override;
    void layOutButtons(int y) override;

private:
    bool isSetUp() const { return _state == GuidanceControls::STATE_SETUP_PIN; }
    /// The control before which the field stands.
    BaseButton& afterField() const;

    void rebuild();
    void applyTexts();
    void applyAffirmative();
    void makeTabList();

    void onKeyDown(runtime::KeyEvent& event);
    void onShiftTab(runtime::KeyEvent& event);
    void onFocusIn(const runtime::FocusEvent& event);

    const std::shared_ptr<TextEngineTextField> _ctaText;
    const std::shared_ptr<TextEngineTextField> _infoText;
    const std::shared_ptr<StarableInputField> _inputTextfield;
    const std::shared_ptr<PINpad> _PINpad;
    const std::shared_ptr<LinkTextButton> _forgottenLink;
    const std::shared_ptr<VantorTextButton> _affirmativeButton;
    std::vector<std::shared_ptr<BaseButton>> _tabList;
    std::optional<std::string> _screenReaderAlertText;
    runtime::Colour _highlightColour;
    GuidanceControls::State _state = GuidanceControls::STATE_NONE;
    bool _playAfterPGlockSetup = false;
    bool _shouldShowPINpad = false;
    bool _accessibilityEnabled = false;
};

} // namespace player
