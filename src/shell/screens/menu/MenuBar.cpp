/*
 * Draws the bar and fits its title beside its buttons. The setters store their value and call
 * `draw`, which repaints both backgrounds, places the visible buttons from the right and gives the
 * title what is left. A released button is announced as a `MenuBarSelectEvent` and then logged.
 */
#include "shell/screens/menu/MenuBar.h"

#include "runtime/base/Text.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "shell/beacons/DAXLogger.h"
#include "shell/beacons/StatsConstants.h"
#include "shell/screens/Drawing.h"
#include "shell/screens/menu/MenuButtons.h"

#include <algorithm>
#include <numbers>
#include <ranges>

namespace shell {

namespace {

constexpr runtime::Colour BACKGROUND = 0x1B1D1C;
constexpr double TRANSLUCENT = 0.6;

constexpr double TITLE_SIZE = 15;
constexpr double LANDSCAPE_INDENT = 28;
constexpr double PORTRAIT_INDENT = 5;
constexpr double TITLE_MARGIN = 10;

/// A title comes from outside, and its further lines would lie over the picture and take the pointer there.
/// Gives no more than `most` characters.
std::u32string onOneLine(std::string_view title, std::size_t most)
{
    constexpr std::u32string_view LINE_ENDS = U"\n\v\f\r\u0085\u2028\u2029";
    std::u32string characters;
    while (!title.empty() && characters.size() < most) {
        // An unreadable character becomes U+FFFD. Each line end becomes a space of its own, so a
        // carriage return with a line feed gives two.
        const auto character = runtime::takeCodePoint(title).value_or(U'\uFFFD');
        characters += LINE_ENDS.find(character) == LINE_ENDS.npos ? character : U' ';
    }
    return characters;
}

} // namespace

MenuBar::MenuBar(runtime::Colour colour)
    : _menuButton(runtime::make<MenuButton>(colour))
    , _castButton(runtime::make<CastButton>(colour))
    , _titleField(makeTextField("", TITLE_SIZE))
{
}

void MenuBar::onCreated()
{
    Sprite::onCreated();
    addChild(_gradient);
    addButton(_menuButton, MenuBarSelectEvent::OPTIONS_SELECT);
    addButton(_castButton, MenuBarSelectEvent::CAST_SELECT);
    _castButton->setVisible(false);
    _titleField->setAutoSize(true);
    addChild(_titleField);
}

void MenuBar::addButton(const std::shared_ptr<BaseButton>& button, std::string_view eventType)
{
    // The type is kept as a view, so its text must outlive the button, as the event's constants
    // do.
    const auto select = [this, eventType, name = button->name()] {
        dispatchEvent(MenuBarSelectEvent(eventType));
        DAXLogger::trackAction(StatsConstants::COUNTERNAME_PLAYER, name, StatsConstants::ACTION_CLICK);
    };
    button->addEventListener(runtime::PointerEvent::UP, {this, select});
    addChild(button);
}

void MenuBar::setCastEnabled(bool enabled)
{
    if (std::exchange(_castEnabled, enabled) != enabled)
        draw();
}

void MenuBar::setSize(double width, double height)
{
    // Spares measuring the title again when a resize changes nothing.
    if (width == _width && height == _height)
        return;
    _width = width;
    _height = height;
    draw();
}

void MenuBar::setTitle(std::string_view title)
{
    _title = title;
    draw();
}

void MenuBar::createGradientFill(runtime::Sprite& container, int width, int height)
{
    const runtime::Rectangle box{0, 0, static_cast<double>(width), static_cast<double>(height)};
    auto& graphics = container.graphics();
    graphics.clear();
    // The quarter turn makes the gradient run downwards, from opaque black to clear.
    graphics.beginGradientFill({{{0x000000, 1, 0}, {0x000000, 0, 255}}, box, std::numbers::pi / 2});
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
    container.setAlpha(TRANSLUCENT);
}

void MenuBar::draw()
{
    createGradientFill(*_gradient, runtime::toInt32(_width), runtime::toInt32(_height));
    fillRectangle(graphics(), _width, _height, BACKGROUND, TRANSLUCENT);
    // The buttons come first because they decide the title's space. At one pixel per unit, a bar
    // 400 wide and 44 high with both buttons leaves 400 - 88 - 38 = 274. The landscape indent is
    // reserved in portrait too.
    fitTitle(placeButtons() - du(LANDSCAPE_INDENT + TITLE_MARGIN));

    const auto screen = stage();
    const bool isLandscape = screen && screen->stageWidth() > screen->stageHeight();
    _titleField->setX(du(isLandscape ? LANDSCAPE_INDENT : PORTRAIT_INDENT));
    // Measuring would load the fonts, which the app's first picture need not wait for.
    _titleField->setVisible(!_title.empty());
    if (!_title.empty())
        _titleField->setY((_height - _titleField->height()) / 2);
}

double MenuBar::placeButtons()
{
    _castButton->setVisible(_castEnabled);
    double rightEdge = _width;
    // Each visible button is a square as high as the bar, and a hidden one takes no room.
    for (const auto& button : {_menuButton, _castButton}) {
        if (!button->visible())
            continue;
        rightEdge -= _height;
        button->setSize(_height, _height);
        button->setX(rightEdge);
    }
    return rightEdge;
}

void MenuBar::fitTitle(double space)
{
    // A character that shows is a unit wide or more, so a line never shows more characters than its space has
    // units. A title of any length is fitted by laying out no more than that.
    const auto most = static_cast<std::size_t>(std::max(0.0, space)) + 1;
    // One character over the limit is enough to tell that the title is too long.
    const auto characters = onOneLine(_title, most + 1);
    const auto beginning = [&](std::size_t length) { return runtime::toUtf8(characters.substr(0, length)); };
    const auto fits = [&](std::size_t length) {
        _titleField->setText(beginning(length));
        return length == 0 || _titleField->textWidth() <= space;
    };
    // `fits` leaves its trial text in the field, so a title that fits is already set. An empty one
    // passes without being measured.
    if (characters.size() <= most && fits(characters.size()))
        return;

    // A binary search, which relies on `fits` holding up to some length and failing beyond it.
    // Length 0 always fits, so `longest` is at least 0; if 12 characters fit and 13 do not, it is
    // 12. The field holds the last trial by then and must be set again.
    const auto lengths = std::views::iota(0, static_cast<int>(std::min(characters.size(), most)) + 1);
    const int longest = *std::ranges::partition_point(lengths, fits) - 1;
    _titleField->setText(space > 0 ? beginning(longest) + "..." : "");
}

} // namespace shell
