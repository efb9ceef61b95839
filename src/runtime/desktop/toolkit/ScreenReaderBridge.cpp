/*
 * Keeps one accessible node for each display object that a screen reader has been shown, and tells
 * the reader what changes. A walk of the stage finds the nodes to show, and nodeFor finds or makes
 * the node of each. Focus and control events are passed on as they come, while updateProperties
 * compares the latest walk with the ids announced before. The announcing methods return early
 * while no reader is active.
 */
#include "runtime/desktop/toolkit/ScreenReaderBridge.h"

#include "runtime/desktop/toolkit/AccessibleNode.h"
#include "runtime/desktop/toolkit/AccessibleWindow.h"
#include "runtime/display/Stage.h"

#include <QWindow>
#include <algorithm>
#include <limits>

namespace runtime {

ScreenReaderBridge::ScreenReaderBridge(DesktopLoop& loop, QWindow& window, std::shared_ptr<Stage> stage)
    : _loop(loop)
    , _window(window)
    , _stage(std::move(stage))
    , _root(QAccessible::registerAccessibleInterface(std::make_unique<AccessibleWindow>(*this).release()))
{
}

ScreenReaderBridge::~ScreenReaderBridge()
{
    for (auto* node : _known)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
    QAccessible::deleteAccessibleInterface(_root);
}

void ScreenReaderBridge::onCreated()
{
    // After the tree's own listeners, which may give the node its name or pass the focus on.
    _stage->addEventListener(
        FocusEvent::IN, {this, &ScreenReaderBridge::announceFocus}, Capture::No, std::numeric_limits<int>::min());
}

QAccessibleInterface* ScreenReaderBridge::root() const
{
    return QAccessible::accessibleInterface(_root);
}

std::vector<AccessibleNode*> ScreenReaderBridge::nodes()
{
    std::vector<AccessibleNode*> found;
    collect(_stage, false, found);
    return found;
}

// Children are visited even when their parent is not listed. A button with a label inside gives
// one entry, the button, but a control nested in another control is still listed. The focused
// object stays in the list when it is off screen, provided it is a control or text outside one.
void ScreenReaderBridge::collect(
    const std::shared_ptr<DisplayObject>& node, bool insideControl, std::vector<AccessibleNode*>& found)
{
    // A control's name stands for the labels inside it.
    const bool control = AccessibleNode::isControl(*node);
    const bool accessible = control || (!insideControl && AccessibleNode::isText(*node));
    if (accessible && (AccessibleNode::isOnScreen(*node) || node == _stage->focus()))
        found.push_back(nodeFor(node));
    if (const auto* container = dynamic_cast<const Container*>(node.get())) {
        for (const auto& child : container->children())
            collect(child, insideControl || control, found);
    }
}

// Reusing the known node keeps its id stable between walks, which updateProperties relies on to
// match old and new. Nodes that are no longer valid are swept out just before a new one is added,
// so a pointer to such a node must not be kept across this call.
AccessibleNode* ScreenReaderBridge::nodeFor(const std::shared_ptr<DisplayObject>& node)
{
    const auto known = std::ranges::find(_known, node, &AccessibleNode::node);
    if (known != _known.end())
        return *known;

    std::erase_if(_known, [](AccessibleNode* other) {
        // Read before the interface is freed, because the result is still needed afterwards.
        const bool gone = !other->isValid();
        if (gone)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(other));
        return gone;
    });
    _known.push_back(std::make_unique<AccessibleNode>(*this, node).release());
    QAccessible::registerAccessibleInterface(_known.back());
    return _known.back();
}

AccessibleNode* ScreenReaderBridge::focusedNode()
{
    const auto holder = _stage->focus();
    return holder && AccessibleNode::isControl(*holder) ? nodeFor(holder) : nullptr;
}

void ScreenReaderBridge::noteWindowActive()
{
    if (!active())
        return;
    // The flag says which state changed, not its new value, so the same event serves for gaining
    // and losing activity.
    QAccessible::State changed;
    changed.active = true;
    QAccessibleStateChangeEvent event(root(), changed);
    QAccessible::updateAccessibility(&event);
    if (_window.isActive())
        announceFocus();
}

void ScreenReaderBridge::announceFocus()
{
    if (auto* node = active() ? focusedNode() : nullptr)
        node->announce(QAccessible::Focus);
}

void ScreenReaderBridge::sendEvent(DisplayObject& source, std::uint32_t, std::uint32_t eventType)
{
    if (!active() || !AccessibleNode::isControl(source))
        return;
    // The node is made here if the reader has not met this control yet.
    auto* node = nodeFor(shared(&source));
    node->announceChanges();
    if (eventType == msaa::EVENT_VALUE_CHANGE)
        node->announceValue();
    if (eventType == msaa::EVENT_FOCUS)
        node->announce(QAccessible::Focus);
}

void ScreenReaderBridge::updateProperties()
{
    if (!active())
        return;
    std::vector<QAccessible::Id> present;
    for (auto* node : nodes()) {
        present.push_back(QAccessible::uniqueId(node));
        // Ids that are still present are struck from the old list, so what remains at the end has
        // gone. With 1 and 2 announced and 2 and 3 present, 3 is shown, 1 is hidden, and 2 and 3
        // are kept for the next time.
        if (std::erase(_announced, present.back()) == 0)
            node->announce(QAccessible::ObjectShow);
        node->announceChanges();
    }
    for (const auto id : std::exchange(_announced, std::move(present))) {
        // The walk above may have freed a node whose id is still in the old list. The lookup then
        // gives null, and nothing is announced for it.
        if (auto* node = dynamic_cast<AccessibleNode*>(QAccessible::accessibleInterface(id)); node && node->isValid())
            node->announce(QAccessible::ObjectHide);
    }
}

} // namespace runtime
