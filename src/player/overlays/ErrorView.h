#pragma once

#include "player/kit/ObservableSprite.h"
#include "runtime/display/Shape.h"

namespace player {

class TextEngineTextField;
class VantorTextButton;

/// Covers the player with a panel that holds a title, a second text and a recovery button, or in mini mode
/// with the title alone. A press of the button bubbles up as a click on `Control::ERROR_RETRY`.
class ErrorView final : public ObservableSprite {
public:
    ErrorView(double width, double height, double highlightColour);

    /// Without a label there is no button. The screen reader says the error, even while the view is hidden.
    void init(std::string_view title = {}, std::string_view secondary = {}, std::string_view recoveryLabel = {});

    bool miniMode() const { return _miniMode; }
    void setMiniMode(bool miniMode) { changeProperty(_miniMode, miniMode, _changedMiniMode); }
    double highlightColour() const;
    void setHighlightColour(double colour);

    void destroy() override;

protected:
    void onCreated() override;
    void commitProperties() override;

private:
    void draw();
    void drawTitleAlone(int contentWidth);
    void drawPanel(int contentWidth);
    void updateTabRing();

    const std::shared_ptr<runtime::Sprite> _content = runtime::make<runtime::Sprite>();
    const std::shared_ptr<runtime::Shape> _panel = runtime::make<runtime::Shape>();
    const std::shared_ptr<TextEngineTextField> _title;
    const std::shared_ptr<TextEngineTextField> _secondary;
    const std::shared_ptr<VantorTextButton> _button;
    bool _miniMode = false;
    bool _changedMiniMode = false;
    bool _buttonInTabRing = false;
};

} // namespace player
