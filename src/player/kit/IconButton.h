#pragma once

#include "player/kit/BaseButton.h"
#include "runtime/display/Shape.h"

namespace player {

class VantorLoader;

/// An icon, or an image in its place, in the middle of a filled rectangle whose highlight fades in and out.
/// The button scales its icon for the screen, but takes its own size from its owner.
class IconButton : public BaseButton {
public:
    static constexpr int BACKGROUND_COLOUR = UXConstants::COLOUR_BLACK;
    static constexpr int FORE_COLOUR = UXConstants::COLOUR_WHITE;

    /// A background colour of -1 stands for `BACKGROUND_COLOUR`.
    IconButton(std::string_view name, std::shared_ptr<runtime::DisplayObject> icon, std::string_view accessibleName,
        std::string_view toggledAccessibleName = {}, int backgroundColour = -1);

    virtual bool selected() const { return _selected; }
    virtual void setSelected(bool selected) { changeProperty(_selected, selected, _changedSelected); }
    /// For the present state.
    virtual std::string accessibleName() const;
    virtual std::shared_ptr<runtime::DisplayObject> icon() const { return _icon; }
    virtual void setIcon(std::shared_ptr<runtime::DisplayObject> icon);
    /// The URL of an image to show in the icon's place. The icon comes back if the image fails to load.
    void setIconSrc(std::string_view url) { changeProperty(_iconSrc, std::string(url), _changedIconSrc); }
    void setBackgroundColour(int colour) { changeProperty(_backgroundColour, colour, _changedBackground); }
    /// A background that does not show still takes the pointer.
    void setShowBackground(bool show) { changeProperty(_showBackground, show, _changedBackground); }

    /// While the button is disabled, these change its state but not its picture.
    void highlight() override;
    void unhighlight() override;

    /// The hand, although the button is not in button mode.
    std::optional<runtime::Cursor> cursor() const override { return runtime::Cursor::Hand; }

protected:
    void onCreated() override;
    void commitProperties() override;

    virtual void layoutIcon();
    virtual runtime::Colour iconColour(bool highlighted) const;
    /// The image if there is one, else the icon.
    std::shared_ptr<runtime::DisplayObject> picture() const;
    void addUnderIcon(std::shared_ptr<runtime::DisplayObject> layer);

    bool _changedSelected = false;
    bool _changedIconObj = false;

private:
    void draw();
    void setupIcon();
    void fadeHighlight(bool highlighted);
    void applyHighlight();
    void centre(runtime::DisplayObject& node) const;
    void fitImage();
    void loadImage();
    void dropImage();

    const std::string _accessibleName;
    const std::string _toggledAccessibleName;
    const std::shared_ptr<runtime::Shape> _highlighting = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Sprite> _iconContainer = runtime::make<runtime::Sprite>();
    std::shared_ptr<runtime::DisplayObject> _icon;
    std::shared_ptr<VantorLoader> _loader;
    core::EventHandler _loaderListeners;
    std::string _iconSrc;
    int _backgroundColour;
    bool _selected = false;
    bool _showBackground = true;
    bool _changedIconSrc = false;
    bool _changedBackground = false;
};

class VantorIconButton : public Reporting<IconButton> {
public:
    using Reporting::Reporting;
};

} // namespace player
