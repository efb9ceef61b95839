#pragma once

#include "player/kit/BaseButton.h"
#include "runtime/display/Shape.h"

namespace player {

/// The large play button: a square in the bottom left corner of an unseen area that takes a press anywhere.
/// It starts hidden. It is in the tab ring while it shows, and asks for the focus at every show but the first.
class CtaView final : public Reporting<BaseButton> {
public:
    /// The square's side, in design units.
    static constexpr int BASE_CTA_BUTTON_SIZE = 80;
    static constexpr int MINI_MODE_CTA_BUTTON_SIZE = 60;

    /// The side in pixels, for the present DPI.
    static int buttonSizeFor(bool miniMode);

    /// The programme's title, for the screen reader.
    void setTitle(const std::optional<std::string>& title);
    const std::shared_ptr<runtime::DisplayObject>& icon() const { return _icon; }
    void setIcon(std::shared_ptr<runtime::DisplayObject> icon);
    /// Its owner sets it again after a change of DPI.
    int buttonSize() const { return _buttonSize; }
    void setButtonSize(int size) { changeProperty(_buttonSize, size, _changedButton); }

    void highlight() override;
    void unhighlight() override;

protected:
    void onCreated() override;
    void commitProperties() override;
    void show() override;
    void hide() override;

private:
    static constexpr double MINI_MODE_ICON_SCALE = 0.8;
    static constexpr double BACKGROUND_ALPHA = 0.75;

    void drawButton();
    void setupIcon();
    void tintIcon();

    const std::shared_ptr<runtime::Shape> _background = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Shape> _highlight = runtime::make<runtime::Shape>();
    std::shared_ptr<runtime::DisplayObject> _icon;
    std::optional<std::string> _title;
    int _buttonSize = buttonSizeFor(false);
    bool _changedButton = false;
    bool _shownBefore = false;
};

} // namespace player
