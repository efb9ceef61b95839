/*
 * Draws the rows of the splash screen's list and turns touches on them into list events. A press
 * is only reported; a release counts as a tap just while the row is armed by selectItem.
 * Subclasses create their parts in onCreated, after the base, and position them in draw, which
 * runs again on a change of size and when a picture has loaded. Pictures measure 0 until then, so
 * each layout has to work without them.
 */
#include "shell/screens/splash/ListItems.h"

#include "runtime/display/TextField.h"
#include "shell/screens/Drawing.h"
#include "shell/screens/splash/BitMapLoader.h"

namespace shell {

using runtime::PointerEvent;
using runtime::TextField;

namespace {

constexpr runtime::Colour BACKGROUND = 0x2E2E2E;
constexpr double BORDER_PIXELS = 2;
constexpr auto FLASH_TIME = 100ms;
// Fixed in pixels, so this icon does not scale with the design units around it.
constexpr double LINK_ICON_PIXELS = 50;

// In design units.
constexpr double MARGIN = 10;
constexpr double SPACING = 5;
constexpr double SMALL_TEXT = 12;

void place(runtime::DisplayObject& node, const runtime::Rectangle& box)
{
    node.setX(box.x);
    node.setY(box.y);
    node.setWidth(box.width);
    node.setHeight(box.height);
}

/// The y of a field whose text has its middle there.
double topForMiddle(const TextField& field, double middle)
{
    // The gutter comes off as well because the text starts that far below the field's top edge.
    return middle - field.textHeight() / 2 - TextField::GUTTER;
}

} // namespace

ScrollableSprite::ScrollableSprite(ApplicationLink link)
    : _link(std::move(link))
{
}

void ScrollableSprite::onCreated()
{
    ViewComponent::onCreated();
    // The title doubles as the sprite's name, which the subclasses show as their text and the
    // mediator uses for tracking. A missing title gives an empty name.
    setName(_link.title.value_or(""));
    addEventListener(PointerEvent::DOWN, {this, &ScrollableSprite::onPress});
}

void ScrollableSprite::draw()
{
    fillRectangle(graphics(), width(), height(), BACKGROUND);
}

// Arms the row: from here until unselectItem a release is reported as a selection.
void ScrollableSprite::selectItem()
{
    addEventListener(PointerEvent::UP, {this, &ScrollableSprite::onRelease});

    // Inside the item's edge, where the list's mask leaves all of it.
    auto& line = _border->graphics();
    line.clear();
    line.setLineStyle(BORDER_PIXELS, WHITE);
    // A line is centred on its path, so the path is inset by half its thickness. For a row of 300
    // by 110 the rectangle starts at 1, 1 and measures 298 by 108, and the 2 pixel line then ends
    // exactly at the row's edge.
    line.drawRect(BORDER_PIXELS / 2, BORDER_PIXELS / 2, width() - BORDER_PIXELS, height() - BORDER_PIXELS);
    addChild(_border);
    // Arming again during a flash keeps the running timer, so the border goes 100 ms after the
    // first arming.
    if (!_flash.pending())
        _flash.start(FLASH_TIME, {_border.get(), &DisplayObject::removeFromParent});
}

// Only disarms the row. A border that is still showing is left to its timer.
void ScrollableSprite::unselectItem()
{
    removeEventListener(PointerEvent::UP, {this, &ScrollableSprite::onRelease});
}

void ScrollableSprite::onPress()
{
    dispatchEvent(ListItemEvent(ListItemEvent::ITEM_PRESS, runtime::shared(this)));
}

void ScrollableSprite::onRelease()
{
    dispatchEvent(ListItemEvent(ListItemEvent::ITEM_SELECTED, runtime::shared(this)));
}

std::shared_ptr<BitMapLoader> ScrollableSprite::addImage()
{
    auto image = runtime::make<BitMapLoader>();
    // The picture ignores sizes until it has loaded, so the layout must run once more. Draw is
    // virtual, so the subclass's version is the one called. The callers start the load after this,
    // with the listener already in place.
    image->addEventListener(runtime::Event::COMPLETE, {this, &ScrollableSprite::draw});
    addChild(image);
    return image;
}

std::shared_ptr<TextField> ScrollableSprite::addText(std::string_view text, double size)
{
    auto field = makeTextField(text, size);
    addChild(field);
    return field;
}

void InstalledApplicationListItem::onCreated()
{
    // The base goes first because it sets the name that becomes the title below.
    ScrollableSprite::onCreated();
    const auto& link = data();
    _logo = addImage();
    // Without a logo nothing is loaded, and the panel shows just its colour.
    if (link.logo && !link.logo->empty())
        _logo->load({*link.logo});
    _title = addText(name(), 15);
    _description = addText(link.description.value_or(""), SMALL_TEXT);
    _description->setWordWrap(true);
    _description->setTextFormat({.rightMargin = du(MARGIN)});
    _actionIcon = addImage();
    _actionIcon->loadPackaged(link.isInstalled ? BitMapLoader::LAUNCH_ICON : BitMapLoader::DOWNLOAD_ICON);
    _actionText = addText(link.isInstalled ? "Open" : "Download", SMALL_TEXT);
    _status = addText("Installed", SMALL_TEXT);
}

void InstalledApplicationListItem::draw()
{
    // The background goes first, as the icon panel is painted over its left third.
    ScrollableSprite::draw();
    const double panelWidth = width() / 3;
    const double left = panelWidth + du(MARGIN);
    drawIconPanel(panelWidth);
    place(*_title, {left, du(MARGIN), width() - left, _title->textHeight() + du(MARGIN)});
    // Hangs below the title, so the title must have been placed before this.
    place(*_description, {left, _title->y() + _title->textHeight() + du(SPACING), width() - left, height() / 2});
    drawAction(left);
    drawStatus();
}

void InstalledApplicationListItem::drawIconPanel(double panelWidth)
{
    graphics().beginFill(data().colour);
    graphics().drawRect(0, 0, panelWidth, height());
    graphics().endFill();

    const auto picture = _logo->bounds();
    // Nothing to scale yet, and the division below would be by 0. The load's completion draws the
    // row again.
    if (picture.empty())
        return;
    // The smaller ratio fits the whole logo in and keeps its proportions. A picture of 200 by 100
    // in a panel of 100 by 110 gets min(0.5, 1.1) = 0.5, so it becomes 100 by 50 and sits at x 0,
    // y 30.
    const double scale = std::min(panelWidth / picture.width, height() / picture.height);
    _logo->setScaleX(scale);
    _logo->setScaleY(scale);
    _logo->setX((panelWidth - _logo->width()) / 2);
    _logo->setY((height() - _logo->height()) / 2);
}

void InstalledApplicationListItem::drawAction(double left)
{
    const double side = du(17);
    // Measured up from the bottom edge. With one pixel to the design unit, a row 110 high puts the
    // icon at 110 - 10 - 17 = 83, and the text's middle at 91.5.
    const double top = height() - du(MARGIN) - side;
    place(*_actionIcon, {left, top, side, side});
    place(*_actionText,
        {left + side + du(SPACING), topForMiddle(*_actionText, top + side / 2), du(100),
            _actionText->textHeight() + du(MARGIN)});
}

void InstalledApplicationListItem::drawStatus()
{
    const double statusWidth = _status->textWidth() + du(SPACING);
    place(*_status,
        {width() - du(MARGIN) - statusWidth, du(MARGIN), statusWidth, _status->textHeight() + 2 * TextField::GUTTER});
    // The status shares the title's line at the right, so a small screen held upright does without
    // it.
    _status->setVisible(isLargeScreen(stage()) || isLandscape());
}

LinkListItem::LinkListItem(ApplicationLink link, std::string_view icon)
    : ScrollableSprite(std::move(link))
    , _iconPath(icon)
{
}

void LinkListItem::onCreated()
{
    ScrollableSprite::onCreated();
    _icon = addImage();
    _icon->loadPackaged(_iconPath);
    _title = addText(name(), 17);
}

void LinkListItem::draw()
{
    ScrollableSprite::draw();
    place(*_icon, {du(MARGIN), (height() - LINK_ICON_PIXELS) / 2, LINK_ICON_PIXELS, LINK_ICON_PIXELS});
    // Read back from the icon, which is 0 wide until it has loaded. With one pixel to the design
    // unit the title first starts at 10 + 0 + 10 = 20 and moves to 70 when the loaded icon causes
    // another draw.
    const double iconRight = _icon->x() + _icon->width();
    place(*_title,
        {iconRight + du(MARGIN), topForMiddle(*_title, height() / 2), width() - iconRight, _title->textHeight() + 10});
}

TextLabelListItem::TextLabelListItem(std::string_view text, double size, runtime::Colour colour)
    : _label(makeTextField(text, size, colour))
    , _size(size)
{
}

void TextLabelListItem::onCreated()
{
    ScrollableSprite::onCreated();
    _label->setWordWrap(true);
    _label->setAutoSize(true);
    _label->setTextFormat({.leftMargin = du(MARGIN), .rightMargin = du(MARGIN)});
    addChild(_label);
}

void TextLabelListItem::draw()
{
    ScrollableSprite::draw();
    // The width comes first, since it decides how the text wraps and so the height that is
    // measured below.
    _label->setWidth(width());
    // Goes back to the full size on every draw, so a label that was shrunk in a narrow window
    // recovers when the window widens.
    _label->setTextFormat({.size = du(_size)});
    // In a narrow window the first line would slip under the header.
    if (_label->textHeight() > height())
        _label->setTextFormat({.size = du(SMALL_TEXT)});
    _label->setY(topForMiddle(*_label, height() / 2));
}

} // namespace shell
