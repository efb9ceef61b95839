/*
 * Shows a message with a button near its foot, and announces `RETRY` when the button is released.
 * The constructor makes both texts, `onCreated` builds the tree and listens to the button, and
 * `setSize` lays everything out and paints the backgrounds. A press repaints the button through
 * `fillButton`. A release starts a short timer that paints it idle again, and then dispatches the
 * event.
 */
#include "shell/screens/ErrorView.h"

#include "runtime/display/TextField.h"
#include "shell/screens/Drawing.h"
#include "shell/utils/SimpleDPICalculator.h"
#include "shell/utils/StringUtils.h"

namespace shell {

using runtime::PointerEvent;
using runtime::TextField;

namespace {

constexpr runtime::Colour BACKGROUND_COLOUR = 0x282828;
constexpr runtime::Colour IDLE_COLOUR = 0x878787;
constexpr runtime::Colour TEXT_COLOUR = 0xFFFFFF;

// Design sizes.
constexpr double PADDING = 35;
constexpr double SECONDARDY_PADDING = 10;
constexpr double MESSAGE_TEXT_SIZE = 24;
constexpr double BUTTON_TEXT_SIZE = 18;

constexpr auto HIGHLIGHT_AFTER_RELEASE = 50ms;

std::shared_ptr<TextField> centredText(std::string_view text, double size)
{
    auto format = StringUtils::getTextFormat(size, TEXT_COLOUR);
    format.letterSpacing = 0.4;
    format.align = runtime::TextAlign::Center;

    auto field = runtime::make<TextField>();
    field->setDefaultTextFormat(format);
    field->setText(text);
    return field;
}

} // namespace

ErrorView::ErrorView(std::string_view primaryText, std::string_view secondaryText, runtime::Colour highlightColour)
    : _highlightColour(highlightColour)
    , _message(centredText(primaryText, MESSAGE_TEXT_SIZE))
    , _label(centredText(secondaryText, BUTTON_TEXT_SIZE))
{
}

void ErrorView::onCreated()
{
    Sprite::onCreated();
    _message->setWordWrap(true);
    addChild(_message);
    _button->addChild(_label);
    addChild(_button);
    _button->addEventListener(PointerEvent::DOWN, {this, &ErrorView::onButtonDown});
    _button->addEventListener(PointerEvent::UP, {this, &ErrorView::onButtonUp});
}

void ErrorView::destroy()
{
    _button->removeEventListener(PointerEvent::DOWN, {this, &ErrorView::onButtonDown});
    _button->removeEventListener(PointerEvent::UP, {this, &ErrorView::onButtonUp});
}

void ErrorView::setSize(double width, double height)
{
    const double padding = SimpleDPICalculator::adjustForDPI(PADDING);
    const double buttonPadding = SimpleDPICalculator::adjustForDPI(SECONDARDY_PADDING);
    fillRectangle(graphics(), width, height, BACKGROUND_COLOUR);

    // Both sides share one padding: with 35 and a width of 400, the message is 365 wide and starts
    // at 17.5.
    _message->setWidth(width - padding);
    _message->setHeight(height - padding);
    _message->setX(padding / 2);
    _message->setY(padding);

    _label->setWidth(width / 2);
    // Text 20 high with a padding of 10 gives a fill 30 high, and the text starts 5 down.
    _label->setHeight(_label->textHeight() + buttonPadding);
    _label->setY(buttonPadding / 2);

    // Filled before it is placed, since the placement reads the button's width and height.
    fillButton(IDLE_COLOUR);
    _button->setX((width - _button->width()) / 2);
    _button->setY(height - _button->height() - padding);
}

void ErrorView::fillButton(runtime::Colour colour)
{
    fillRectangle(_button->graphics(), _label->width(), _label->height(), colour);
}

void ErrorView::onButtonDown()
{
    // Otherwise a press within 50 ms of the last release would be painted idle while still held.
    _returnToIdle.cancel();
    fillButton(_highlightColour);
}

void ErrorView::onButtonUp()
{
    _returnToIdle.start(HIGHLIGHT_AFTER_RELEASE, {this, [this] { fillButton(IDLE_COLOUR); }});
    // Comes last because a listener may destroy the view here, so no member may be touched
    // afterwards.
    dispatchEvent(runtime::Event(RETRY));
}

} // namespace shell
