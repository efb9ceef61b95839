/*
 * Keeps a container's ordered children in step with their parent pointers, and tells listeners as
 * nodes come and go. An addition changes the list first and dispatches afterwards; a removal
 * dispatches while the node is still attached and detaches it last. Listeners may change the tree
 * in between, so parents and flags are checked again after a dispatch.
 */
#include "runtime/display/Container.h"

#include "runtime/base/ScopeExit.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <stdexcept>

namespace runtime {

namespace {

void checkIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw std::out_of_range("there is no child at that depth");
}

} // namespace

Container::~Container()
{
    // Children may outlive the container through other owners, so their raw parent pointers must
    // be cleared.
    for (const auto& child : _children) {
        child->_parent = nullptr;
        if (child->_announcedOnStage)
            child->forgetStage();
    }
}

void Container::addChild(std::shared_ptr<DisplayObject> child)
{
    addChildAt(std::move(child), childCount());
}

void Container::addChildAt(std::shared_ptr<DisplayObject> child, int index)
{
    // `contains` counts a container as within itself, so this refuses both the container and its
    // ancestors, which would close a cycle.
    const auto* holder = dynamic_cast<const Container*>(child.get());
    if (!child || child->asStage() || (holder && holder->contains(this)))
        throw std::invalid_argument("that node cannot be a child of this container");
    // With three children the count passed is 4, so index 3 is valid and appends.
    checkIndex(index, childCount() + 1);
    // A child already here only moves, without events. Among three children, index 3 becomes 2,
    // the last place.
    if (child->_parent == this)
        return setChildIndex(child, std::min(index, childCount() - 1));

    const auto self = weak_from_this().lock();
    child->removeFromParent();
    // A listener of the removal may have put it elsewhere, or taken other children away.
    if (child->_parent)
        child->_parent->detach(child);
    // If listeners left one child of three, index 3 becomes 1 here.
    _children.insert(_children.begin() + std::min(index, childCount()), child);
    child->_parent = this;
    child->contentChanged();

    child->dispatchEvent(TreeEvent(TreeEvent::ADDED, Bubbles::Yes));
    announceArrival(*child);
}

void Container::removeChild(const std::shared_ptr<DisplayObject>& child)
{
    if (!child || child->_parent != this)
        return;

    // Listeners may drop both, and may remove the node themselves.
    const auto self = weak_from_this().lock();
    const auto node = child;
    // A nested call from a listener skips the event but still detaches the node. The outer call
    // then stops at the parent checks, unless the node was added back here.
    if (!std::exchange(node->_leavingParent, true)) {
        const ScopeExit announced([&] { node->_leavingParent = false; });
        node->dispatchEvent(TreeEvent(TreeEvent::REMOVED, Bubbles::Yes));
    }
    if (node->_parent == this)
        announceDeparture(*node);
    if (node->_parent == this)
        detach(node);
}

void Container::removeChildAt(int index)
{
    removeChild(childAt(index));
}

void Container::removeChildren()
{
    const auto self = weak_from_this().lock();
    // Walks a copy, since each removal changes the list.
    for (const auto& child : Children(_children))
        removeChild(child);
}

std::shared_ptr<DisplayObject> Container::childAt(int index) const
{
    checkIndex(index, childCount());
    return _children[index];
}

std::shared_ptr<DisplayObject> Container::childNamed(std::string_view name) const
{
    const auto found = std::ranges::find(_children, name, &DisplayObject::name);
    return found == _children.end() ? nullptr : *found;
}

int Container::childIndex(const std::shared_ptr<DisplayObject>& child) const
{
    const auto found = std::ranges::find(_children, child);
    return found == _children.end() ? -1 : static_cast<int>(found - _children.begin());
}

void Container::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index)
{
    checkIndex(index, childCount());
    const int present = indexOfChild(child);
    if (index == present)
        return;
    // The copy stays valid even if the argument refers to the element erased below. The index
    // counts after the erasure: moving A to 2 in A, B, C gives B, C, A.
    auto node = child;
    node->contentChanged();
    _children.erase(_children.begin() + present);
    _children.insert(_children.begin() + index, std::move(node));
}

void Container::swapChildren(const std::shared_ptr<DisplayObject>& one, const std::shared_ptr<DisplayObject>& other)
{
    std::swap(_children[indexOfChild(one)], _children[indexOfChild(other)]);
    one->contentChanged();
    other->contentChanged();
}

bool Container::contains(const DisplayObject* node) const
{
    while (node && node != this)
        node = node->_parent;
    return node != nullptr;
}

void Container::announceArrival(DisplayObject& node)
{
    // The flag gives each node one event, whatever listeners add or remove on the way.
    if (!node.rootStage())
        return;
    if (!std::exchange(node._announcedOnStage, true))
        node.dispatchEvent(TreeEvent(TreeEvent::ADDED_TO_STAGE));
    // A child that a listener has meanwhile taken off the stage returns at the first check.
    for (const auto& child : Children(node.childNodes()))
        announceArrival(*child);
}

void Container::announceDeparture(DisplayObject& node)
{
    const auto stage = node.stage();
    if (!stage)
        return;
    if (std::exchange(node._announcedOnStage, false))
        node.dispatchEvent(TreeEvent(TreeEvent::REMOVED_FROM_STAGE));
    // The flag is set again if a listener put the node back on the stage; its focus and children
    // are then left alone.
    if (!node._announcedOnStage && stage->focus().get() == &node)
        stage->setFocus(nullptr);
    for (const auto& child : Children(node.childNodes())) {
        if (!node._announcedOnStage && child->_parent == &node)
            announceDeparture(*child);
    }
}

int Container::indexOfChild(const std::shared_ptr<DisplayObject>& child) const
{
    const int index = childIndex(child);
    if (index < 0)
        throw std::invalid_argument("that node is not a child of this container");
    return index;
}

// `child` must not refer to an element of `_children`, since it is used after the erasure. Callers
// pass a pointer of their own.
void Container::detach(const std::shared_ptr<DisplayObject>& child)
{
    child->contentChanged();
    std::erase(_children, child);
    child->_parent = nullptr;
    if (auto* stage = rootStage()) {
        stage->repaintWithNextFrame(child->_footprint.subtree);
        child->forgetStage();
    }
}

} // namespace runtime
