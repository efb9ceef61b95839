/*
 * Scrolls items by moving `_content` under a mask. The pointer handlers keep a `Press` and, past
 * the threshold, place the content directly. On release the last step becomes `_inertiaY`, which
 * `onTick` spends while it also springs the content back and fades the scroll bar. `keepTicking`
 * wakes the timer, and `onTick` stops it once nothing moves. Items report their presses and
 * selections to the list, which passes on a selection only at rest, that is, with the bar fully
 * faded.
 */
#include "shell/screens/list/TouchList.h"

#include "shell/screens/Drawing.h"

#include <algorithm>
#include <cmath>

namespace shell {

using runtime::PointerEvent;

namespace {

constexpr double COLUMN_GAP = 10;
constexpr double FRICTION = 0.9;

constexpr double BAR_INSET = 5;
constexpr double BAR_WIDTH = 4;
constexpr double BAR_CORNER = 6;
constexpr double BAR_INK_ALPHA = 0.8;

/// What is left of a distance after one tick. The last pixel goes at once.
double shrunk(double distance, double factor)
{
    // Without the cut-off the distance would go on shrinking for many ticks and keep the timer
    // awake. At a factor of 0.3, 10 becomes 3, and then 0, as 0.9 is below 1.
    return std::abs(distance * factor) < 1 ? 0 : distance * factor;
}

} // namespace

TouchList::TouchList(double width, double height)
    : _listWidth(width)
    , _listHeight(height)
{
}

void TouchList::onCreated()
{
    Sprite::onCreated();
    addEventListener(runtime::TreeEvent::ADDED, {this, &TouchList::start});
}

void TouchList::start()
{
    // Runs once: a later change of parent must not add the listeners again.
    removeEventListener(runtime::TreeEvent::ADDED, {this, &TouchList::start});
    addEventListener(PointerEvent::DOWN, {this, &TouchList::onPress});
    addEventListener(PointerEvent::ROLL_OVER, {this, &TouchList::onRollOver});
    addEventListener(PointerEvent::MOVE, {this, &TouchList::onMove});
    addEventListener(PointerEvent::UP, {this, &TouchList::onRelease});
    addEventListener(PointerEvent::ROLL_OUT, {this, &TouchList::onRelease});
    _tickingSince = runtime::Loop::current().now();

    addChild(_hitArea);
    addChild(_content);
    addChild(_scrollBar);
    _content->setMask(_hitArea);
    setScrollBarSteps(0);
    drawBackgrounds();
    drawScrollBar();
}

void TouchList::resize(double width, double height)
{
    _listWidth = width;
    _listHeight = height;
    drawBackgrounds();
    layOutItems();
    drawScrollBar();
    // A taller list may find its content beyond the end.
    keepTicking();
}

void TouchList::addListItem(const std::shared_ptr<ITouchListItemRenderer>& item)
{
    if (!contains(_content))
        return;
    auto& node = item->displayObject();
    node.setY(_contentHeight);
    item->addEventListener(ListItemEvent::ITEM_SELECTED, {this, &TouchList::onItemSelected});
    item->addEventListener(ListItemEvent::ITEM_PRESS, {this, &TouchList::onItemPressed});
    _items.push_back(item);
    _content->addChild(runtime::shared(&node));
    _contentHeight += node.height() + ITEM_GAP;
    drawScrollBar();
}

void TouchList::removeListItem(int index)
{
    const auto item = _items.at(index);
    _items.erase(_items.begin() + index);
    item->removeEventListener(ListItemEvent::ITEM_SELECTED, {this, &TouchList::onItemSelected});
    item->removeEventListener(ListItemEvent::ITEM_PRESS, {this, &TouchList::onItemPressed});
    item->displayObject().removeFromParent();
}

void TouchList::removeListItems()
{
    // Without a start time `keepTicking` does nothing, so no later event can wake the timer.
    _tickingSince.reset();
    _timer.cancel();
    _press.reset();
    cancelTap();
    _contentHeight = 0;
    while (!_items.empty())
        removeListItem(0);
}

void TouchList::destroy()
{
    removeListItems();
    graphics().clear();
    removeChildren();
}

void TouchList::drawBackgrounds()
{
    // A mask takes no pointer, and a drag must not end in the gap between two items.
    fillRectangle(graphics(), _listWidth, _listHeight, 0x000000, 0);
    fillRectangle(_hitArea->graphics(), _listWidth, _listHeight, 0x000000);
    fillRectangle(_content->graphics(), _listWidth, _listHeight, 0x000000);
}

void TouchList::drawScrollBar()
{
    auto& bar = _scrollBar->graphics();
    bar.clear();
    _scrollBar->setX(_listWidth - BAR_INSET);
    _scrollBar->setVisible(_items.size() > 1);
    if (_listHeight >= _contentHeight)
        return;
    bar.beginFill(WHITE, BAR_INK_ALPHA);
    bar.setLineStyle(1, 0x5C5C5C, BAR_INK_ALPHA);
    // The bar is to the list as the list is to its content: 400 of 1000 gives a length of 160.
    bar.drawRoundRect(0, 0, BAR_WIDTH, _listHeight / _contentHeight * _listHeight, BAR_CORNER, BAR_CORNER);
    bar.endFill();
    setScrollBarSteps(0);
}

// Items before `_split` count in the left column and the others in the right, while a header there
// counts in both. With a split of 2, a header of 50 and two items of 100, the second item starts
// at 65 on the right, and the content is 180 high.
void TouchList::layOutItems()
{
    const bool oneColumn = _listWidth < _listHeight || _split == 0;
    double left = 0;
    double right = 0;
    for (int index = 0; index < std::ssize(_items); ++index) {
        auto& node = _items[index]->displayObject();
        const bool isHeader = _items[index]->isHeader();
        node.setWidth(oneColumn ? _listWidth : (isHeader ? _listWidth : _listWidth / 2) - COLUMN_GAP);
        const double advance = node.height() + ITEM_GAP;
        if (oneColumn || index >= _split) {
            node.setX(oneColumn ? 0 : (_listWidth + COLUMN_GAP) / 2);
            node.setY(right);
            right += advance;
        } else {
            node.setX(0);
            left += advance;
            right += isHeader ? advance : 0;
        }
    }
    _contentHeight = std::max(left, right);
}

void TouchList::onRollOver(const PointerEvent& event)
{
    // A finger that slides in is a press. A mouse that only hovers is not.
    if (event.buttonDown())
        onPress();
}

void TouchList::onPress()
{
    // A roll-over may belong to a press already under way, and must not move its starting points.
    if (_press)
        return;
    _inertiaY = 0;
    _press = Press{.firstY = pointerPosition().y, .lastY = pointerPosition().y, .listY = _content->y()};
}

void TouchList::onMove()
{
    if (!_press)
        return;
    const double pointerY = pointerPosition().y;
    const double totalY = pointerY - _press->firstY;
    _press->diffY = pointerY - std::exchange(_press->lastY, pointerY);
    _press->isDragging |= std::abs(totalY) > DRAG_THRESHOLD;
    if (!_press->isDragging)
        return;
    _content->setY(resisted(_press->listY + totalY));
    cancelTap();
    keepTicking();
}

void TouchList::onRelease()
{
    if (isDragging())
        _inertiaY = _press->diffY;
    _press.reset();
    cancelTap();
}

// Beyond an end only the square root of the excess counts: 100 too far shows as 10.
double TouchList::resisted(double y) const
{
    if (y < lowestY())
        return lowestY() - std::sqrt(lowestY() - y);
    return y > 0 ? std::sqrt(y) : y;
}

void TouchList::onItemPressed(ListItemEvent& event)
{
    event.stopPropagation();
    cancelTap();
    _tapItem = event.renderer;
    // Armed here but selected on the next tick, so that a drag or a release in between can still
    // cancel it.
    _tapEnabled = isAtRest();
    keepTicking();
}

void TouchList::onItemSelected(ListItemEvent& event)
{
    event.stopPropagation();
    _tapItem = event.renderer;
    if (!isAtRest())
        return;
    cancelTap();
    dispatchEvent(ListItemEvent(ListItemEvent::ITEM_SELECTED, event.renderer));
}

void TouchList::cancelTap()
{
    _tapEnabled = false;
    if (const auto item = std::exchange(_tapItem, nullptr))
        item->unselectItem();
}

void TouchList::keepTicking()
{
    if (!_tickingSince || _timer.pending())
        return;
    // The timer sleeps while nothing moves, and wakes on its old beat.
    const runtime::Milliseconds tick = TICK;
    const auto age = runtime::Loop::current().now() - *_tickingSince;
    const auto resume = [this] {
        _timer.repeat(TICK, {this, &TouchList::onTick});
        onTick();
    };
    // Waits out the rest of the current beat: 100 ms after the start, with a tick of 33, 1 ms of
    // it has passed and 32 remain. `resume` then sets the repeating timer and ticks at once.
    _timer.start(tick - runtime::Milliseconds(std::fmod(age.count(), tick.count())), {this, resume});
}

void TouchList::onTick()
{
    // `_tapItem` is set whenever this flag is, as `cancelTap` clears both.
    if (std::exchange(_tapEnabled, false))
        _tapItem->selectItem();

    const double before = _content->y();
    if (!isDragging()) {
        // Goes first: beyond an end it clears the inertia, so that `coast` adds nothing.
        springBack();
        coast();
    }
    fadeScrollBar(isDragging() || _inertiaY != 0);
    if (isAtRest() && _content->y() == before)
        _timer.cancel();
}

void TouchList::springBack()
{
    const double y = _content->y();
    if (y <= 0 && y >= lowestY())
        return;
    _inertiaY = 0;
    // Past the top, 30% of the distance is left after a tick; a short list keeps 80%. Otherwise a
    // tenth is made good: with the end at -600, -610 moves to -609.
    if (y > 0)
        _content->setY(shrunk(y, 0.3));
    else if (_contentHeight < _listHeight)
        _content->setY(shrunk(y, 0.8));
    else
        _content->setY(lowestY() - y > 1 ? y + (lowestY() - y) * 0.1 : lowestY());
}

void TouchList::coast()
{
    // A release at 10 pixels per tick moves the content by 10, 9, 8.1 and so on, until the speed
    // is 1 or less.
    if (std::abs(_inertiaY) <= 1)
        _inertiaY = 0;
    _content->setY(_content->y() + _inertiaY);
    _inertiaY *= FRICTION;
}

void TouchList::fadeScrollBar(bool moving)
{
    setScrollBarSteps(_scrollBarSteps + (moving ? 1 : -1));
    // The bar moves in proportion: content of 1000 at -300 puts it 120 down a list of 400.
    if (moving)
        _scrollBar->setY(_listHeight * std::min(1.0, -_content->y() / _contentHeight));
}

void TouchList::setScrollBarSteps(int steps)
{
    // Zero steps also means at rest, so from full opacity taps are refused for ten more ticks,
    // about 330 ms.
    _scrollBarSteps = std::clamp(steps, 0, BAR_OPAQUE);
    _scrollBar->setAlpha(static_cast<double>(_scrollBarSteps) / BAR_OPAQUE);
}

} // namespace shell
