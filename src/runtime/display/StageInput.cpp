/*
 * Turns pointer and key input into events on the display tree. A pointer call finds the node at
 * the position, brings the hovered chain up to date, which sends the out and over events, and then
 * sends its own event. `send` fills events from the stored position and button state, so the order
 * in which these are set decides what listeners read. Keys go to the focused node, or else to the
 * stage. Public calls that send events hold the stage, since a listener may let go of it.
 */
#include "runtime/display/StageInput.h"

#include "runtime/base/Loop.h"
#include "runtime/display/HitTest.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace runtime {

namespace {

constexpr Milliseconds DOUBLE_CLICK_TIME = 500ms;
/// Wide enough for two taps of a finger.
constexpr double DOUBLE_CLICK_INCHES = 0.2;

using Nodes = std::vector<std::shared_ptr<InteractiveObject>>;

bool holds(const Nodes& nodes, const std::shared_ptr<InteractiveObject>& node)
{
    return std::ranges::find(nodes, node) != nodes.end();
}

/// The node and its ancestors below the stage, innermost first.
Nodes lineageOf(std::shared_ptr<InteractiveObject> node)
{
    Nodes lineage;
    // The stage has no parent, so its own lineage is empty. Hovering the bare stage therefore
    // means hovering no node.
    for (; node && node->parent(); node = node->parent())
        lineage.push_back(node);
    return lineage;
}

void collectTabStops(const Container& container, Nodes& stops)
{
    if (!container.childrenAreTabStops())
        return;
    for (const auto& child : container.children()) {
        const auto node = std::dynamic_pointer_cast<InteractiveObject>(child);
        // A hidden node is passed over with its whole subtree. The qualified call asks
        // `DisplayObject` itself, even where a subclass has its own `visible`.
        if (!node || !node->DisplayObject::visible())
            continue;
        // A node comes before its children, which gives the tree order.
        if (node->isTabStop())
            stops.push_back(node);
        if (const auto* inner = dynamic_cast<const Container*>(node.get()))
            collectTabStops(*inner, stops);
    }
}

} // namespace

StageInput::StageInput(Stage& stage)
    : _stage(stage)
{
}

void StageInput::movePointer(Point position)
{
    const auto stage = shared(&_stage);
    send(*pointAt(position), PointerEvent::MOVE);
}

void StageInput::pressPointer(Point position)
{
    const auto stage = shared(&_stage);
    const auto target = arriveAt(position);
    // Set only after the arrival, whose events still report the button as it was before.
    _buttonDown = true;
    _pressed = target;
    // A press on the focus holder or inside it leaves the focus alone; a press elsewhere clears
    // it, unless the target takes it.
    if (target->takesFocusFromPress())
        _stage.setFocus(target);
    else if (!holds(lineageOf(target), _stage.focus()))
        _stage.setFocus(nullptr);
    send(*target, PointerEvent::DOWN);
}

void StageInput::releasePointer(Point position)
{
    const auto stage = shared(&_stage);
    const auto target = arriveAt(position);
    // Taken out before any listener of the release runs, so one press gives at most one click.
    const auto pressed = std::exchange(_pressed, {}).lock();
    _buttonDown = false;
    send(*target, PointerEvent::UP);
    // Outside the area the target is the stage itself, so a press on the bare stage that ends
    // outside the window would match without the second test.
    if (target == pressed && _stage.area().contains(position))
        click(target);
}

void StageInput::leave()
{
    const auto stage = shared(&_stage);
    // Cleared first, or a later `reviewHover` would bring the hover back.
    _pointerPresent = false;
    hover(stage);
}

// False means that the stroke is used up: it left full screen, a listener cancelled it, or it was
// a Tab, which moves the focus only after listeners have had their say.
bool StageInput::pressKey(const KeyStroke& stroke)
{
    const auto stage = shared(&_stage);
    if (stroke.code == KeyCode::ESCAPE) {
        // Held down, the key that left full screen must not go on to do something else.
        _escapeSpent = _stage.isFullScreen() || (_escapeSpent && stroke.autoRepeat);
        if (_escapeSpent) {
            _stage.setDisplayState(DisplayState::Normal);
            return false;
        }
    }
    if (!keyTarget()->dispatchEvent(KeyEvent(KeyEvent::DOWN, stroke, Cancelable::Yes)))
        return false;
    if (stroke.code != KeyCode::TAB)
        return true;
    moveFocusByTab(stroke.shift);
    return false;
}

bool StageInput::releaseKey(const KeyStroke& stroke)
{
    // The release of an Escape that left full screen is swallowed too. A repeated release returns
    // before the exchange, so the mark lasts until the real one.
    if (stroke.autoRepeat || (stroke.code == KeyCode::ESCAPE && std::exchange(_escapeSpent, false)))
        return false;
    return keyTarget()->dispatchEvent(KeyEvent(KeyEvent::UP, stroke, Cancelable::Yes));
}

std::shared_ptr<InteractiveObject> StageInput::targetAt(Point position) const
{
    // A position outside the area skips the hit test and falls back to the stage, so the result is
    // never null.
    auto* target = _stage.area().contains(position) ? HitTest::targetAt(_stage, position) : nullptr;
    return shared(target ? target : &_stage);
}

void StageInput::reviewHover()
{
    if (_pointerPresent)
        hover(targetAt(_position));
}

std::shared_ptr<InteractiveObject> StageInput::pointAt(Point position)
{
    _position = position;
    _pointerPresent = true;
    auto target = targetAt(position);
    hover(target);
    return target;
}

std::shared_ptr<InteractiveObject> StageInput::arriveAt(Point position)
{
    // A finger lands without having moved there, but controls expect what a mouse would have told them.
    if (position != _position)
        movePointer(position);
    // Looked up again, because listeners of the move may have changed the tree.
    return pointAt(position);
}

void StageInput::hover(const std::shared_ptr<InteractiveObject>& target)
{
    const Nodes entered = lineageOf(target);
    Nodes left;
    // The new chain is stored before any event goes out, so a listener that causes another hover
    // starts from it. Nodes that have died since leave null entries in `left`.
    for (const auto& node : std::exchange(_hovered, {entered.begin(), entered.end()}))
        left.push_back(node.lock());
    const auto from = left.empty() ? nullptr : left.front();
    const auto to = entered.empty() ? nullptr : entered.front();

    if (from && from != to)
        send(*from, PointerEvent::OUT, to);
    // Only nodes that are in one chain and not the other hear a roll event. From A to B, both in
    // P: A gets `OUT` and `ROLL_OUT`, then B gets `ROLL_OVER` and `OVER`, and P gets none. Leaving
    // runs from the inside out, entering from the outside in.
    for (const auto& node : left) {
        if (node && !holds(entered, node))
            send(*node, PointerEvent::ROLL_OUT, to);
    }
    for (const auto& node : std::views::reverse(entered)) {
        if (!holds(left, node))
            send(*node, PointerEvent::ROLL_OVER, from);
    }
    if (to && to != from)
        send(*to, PointerEvent::OVER, from);
    updateCursor();
}

void StageInput::send(InteractiveObject& target, std::string_view type, std::shared_ptr<InteractiveObject> related)
{
    target.dispatchEvent(PointerEvent(type, _position, _buttonDown, std::move(related), _device));
}

void StageInput::click(const std::shared_ptr<InteractiveObject>& target)
{
    const auto now = Loop::current().now();
    const auto last = std::exchange(_lastClick, Click{target, _position, now});
    // The second click must hit the same node, within the time and near the first: at 96 dots per
    // inch, 0.2 inches are 19.2 pixels.
    const bool isSecond = last && last->target.lock() == target && now - last->time <= DOUBLE_CLICK_TIME
        && std::hypot(_position.x - last->position.x, _position.y - last->position.y)
            <= DOUBLE_CLICK_INCHES * Stage::screenDpi();
    if (!isSecond || !target->takesDoubleClicks())
        return send(*target, PointerEvent::CLICK);
    // Forgetting the pair makes a quick third click a plain one again. The double click takes the
    // place of the second `CLICK`.
    _lastClick.reset();
    send(*target, PointerEvent::DOUBLE_CLICK);
}

void StageInput::updateCursor()
{
    std::optional<Cursor> wanted;
    if (!_stage.pointerVisible())
        wanted = Cursor::Hidden;
    // The chain runs from the innermost node outwards, so the first node with a wish wins, and a
    // hidden pointer beats them all.
    for (const auto& hovered : _hovered) {
        if (const auto node = hovered.lock(); node && !wanted)
            wanted = node->cursor();
    }
    const Cursor cursor = wanted.value_or(Cursor::Arrow);
    if (std::exchange(_cursor, cursor) != cursor && _stage._host)
        _stage._host->showCursor(cursor);
}

std::shared_ptr<InteractiveObject> StageInput::keyTarget() const
{
    const auto focus = _stage.focus();
    // A focus holder outside the tree gets no keys; the stage takes them.
    return _stage.contains(focus.get()) ? focus : shared(&_stage);
}

void StageInput::moveFocusByTab(bool backwards)
{
    Nodes stops;
    collectTabStops(_stage, stops);
    if (backwards)
        std::ranges::reverse(stops);

    std::shared_ptr<InteractiveObject> next;
    if (!stops.empty()) {
        const auto present = std::ranges::find(stops, _stage.focus());
        // The distance to the end is 1 for the last stop and 0 when the focus is on no stop, and
        // both lead to the first one. With A, B and C, Tab goes from C to A; backwards, the
        // reversed list leads from A to C.
        next = stops.end() - present > 1 ? *(present + 1) : stops.front();
    }
    // Sent even when there is no stop to go to. A listener that cancels it keeps the focus where
    // it is.
    if (keyTarget()->dispatchEvent(FocusEvent(FocusEvent::KEY_FOCUS_CHANGE, next)) && next)
        _stage.moveFocus(next, true);
}

} // namespace runtime
