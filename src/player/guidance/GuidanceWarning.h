#pragma once

#include "player/kit/ObservableSprite.h"

namespace player {

class Padlock;
class TextEngineTextField;
class VantorIconButton;

/// The banner with a playlist's guidance warning: dark, with room for the padlock, or red with a close
/// button over a picture that plays. Only those two buttons take the pointer. It starts hidden.
class GuidanceWarning final : public ObservableSprite {
public:
    static constexpr double BACKGROUND_ALPHA = 0.8;
    static constexpr double BASE_PADDING = 8;

    GuidanceWarning();

    void setMessage(std::string_view message) { changeProperty(_message, std::string(message), _changedMessage); }
    /// The red form. Setting it lays the banner out at once, around the padlock if that is visible.
    bool continuousPlay() const { return _continuousPlay; }
    void setContinuousPlay(bool continuousPlay);
    /// Of the message at the present width, also before the commit.
    double textHeight() const;

    const std::shared_ptr<Padlock>& padlock() const { return _padlock; }
    const std::shared_ptr<VantorIconButton>& closeButton() const { return _closeButton; }

    /// While it is on, the visible buttons stand in the focus ring. Turning it on speaks the message.
    void setEnableAccessibility(bool enable);

    void destroy() override;

protected:
    void onCreated() override;
    void commitProperties() override;

private:
    void sizeForDPI();
    void fillAndPositionDisplayObjects();
    void fillText(TextEngineTextField& field) const;

    const std::shared_ptr<runtime::Sprite> _icon;
    const std::shared_ptr<TextEngineTextField> _textField;
    /// Never shown.
    const std::shared_ptr<TextEngineTextField> _measuringField;
    const std::shared_ptr<Padlock> _padlock;
    const std::shared_ptr<VantorIconButton> _closeButton;
    std::string _message;
    bool _changedMessage = false;
    bool _continuousPlay = false;
    bool _accessibilityEnabled = false;
};

} // namespace player
