#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/display/Shape.h"
#include "shell/config/ConfigurationRecords.h"
#include "shell/screens/list/ITouchListItemRenderer.h"
#include "shell/screens/splash/ViewComponent.h"

namespace runtime {
class TextField;
}

namespace shell {

class BitMapLoader;

/// An item of the splash screen's list. It flashes a border when it is armed for a tap.
class ScrollableSprite : public ViewComponent, public ITouchListItemRenderer {
public:
    explicit ScrollableSprite(ApplicationLink link = {});

    /// What a tap opens.
    const ApplicationLink& data() const { return _link; }

    runtime::DisplayObject& displayObject() override { return *this; }
    bool isHeader() const override { return _isHeader; }
    void setIsHeader(bool isHeader) { _isHeader = isHeader; }
    void selectItem() override;
    void unselectItem() override;

protected:
    void onCreated() override;
    void draw() override;

    /// The item is drawn again when the picture has loaded.
    std::shared_ptr<BitMapLoader> addImage();
    std::shared_ptr<runtime::TextField> addText(std::string_view text, double size);

private:
    void onPress();
    void onRelease();

    const ApplicationLink _link;
    const std::shared_ptr<runtime::Shape> _border = runtime::make<runtime::Shape>();
    runtime::Timeout _flash;
    bool _isHeader = false;
};

/// One of the maker's apps: its logo on its colour, its name and what it is for.
class InstalledApplicationListItem final : public ScrollableSprite {
public:
    using ScrollableSprite::ScrollableSprite;

protected:
    void onCreated() override;
    void draw() override;

private:
    void drawIconPanel(double panelWidth);
    void drawAction(double left);
    void drawStatus();

    std::shared_ptr<BitMapLoader> _logo;
    std::shared_ptr<BitMapLoader> _actionIcon;
    std::shared_ptr<runtime::TextField> _title;
    std::shared_ptr<runtime::TextField> _description;
    std::shared_ptr<runtime::TextField> _actionText;
    std::shared_ptr<runtime::TextField> _status;
};

class LinkListItem final : public ScrollableSprite {
public:
    /// The icon is one of the packaged pictures.
    LinkListItem(ApplicationLink link, std::string_view icon);

protected:
    void onCreated() override;
    void draw() override;

private:
    const std::string _iconPath;
    std::shared_ptr<BitMapLoader> _icon;
    std::shared_ptr<runtime::TextField> _title;
};

/// Text between the items. It cannot be tapped.
class TextLabelListItem final : public ScrollableSprite {
public:
    /// The size is in design units.
    explicit TextLabelListItem(std::string_view text, double size = 20, runtime::Colour colour = 0xFFFFFF);

    void selectItem() override {}

protected:
    void onCreated() override;
    void draw() override;

private:
    const std::shared_ptr<runtime::TextField> _label;
    const double _size;
};

} // namespace shell
