#pragma once

#include "player/kit/UXConstants.h"
#include "runtime/display/Sprite.h"

namespace player {

class BaseButton;

/// Ten digits and a backspace key, whose presses bubble up as clicks. They send no usage beacons, which
/// would spell out the PIN.
class PINpad final : public runtime::Sprite {
public:
    static int BUTTON_WIDTH() { return UXConstants::cut(93); }
    static int BUTTON_HEIGHT() { return UXConstants::cut(45); }

    double width() const override { return COLUMNS * BUTTON_WIDTH(); }
    double height() const override { return ROWS * BUTTON_HEIGHT(); }

    /// 1 to 9, 0, backspace.
    const std::vector<std::shared_ptr<BaseButton>>& buttons() const { return _buttons; }
    void setHighlightColour(runtime::Colour colour);

    /// The keys are new objects afterwards, without a highlight colour.
    void updateForDPI();
    /// The keys also leave the focus ring.
    void destroy();

protected:
    void onCreated() override;

private:
    static constexpr int COLUMNS = 3;
    static constexpr int ROWS = 4;

    void addKeys();
    void addDigit(int digit, int cell);
    void addKey(std::shared_ptr<BaseButton> key, int cell);

    std::vector<std::shared_ptr<BaseButton>> _buttons;
};

} // namespace player
