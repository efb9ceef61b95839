#pragma once

#include "runtime/display/InteractiveObject.h"

#include <vector>

namespace runtime {

/// A node that owns others. They are painted in order, so the last one is on top.
///
/// An index out of range throws `std::out_of_range`; a null child, or one that holds this container,
/// `std::invalid_argument`.
class Container : public InteractiveObject {
public:
    ~Container() override;

    /// Both take the node from its present parent. One that is a child already only changes its depth.
    void addChild(std::shared_ptr<DisplayObject> child);
    void addChildAt(std::shared_ptr<DisplayObject> child, int index);
    /// Does nothing for null, or for a node that is not a child.
    void removeChild(const std::shared_ptr<DisplayObject>& child);
    void removeChildAt(int index);
    void removeChildren();

    /// Copy it before a walk that may add or remove.
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    std::shared_ptr<DisplayObject> childAt(int index) const;
    /// The lowest child of that name, or null.
    std::shared_ptr<DisplayObject> childNamed(std::string_view name) const;
    /// -1 for a node that is not a child.
    int childIndex(const std::shared_ptr<DisplayObject>& child) const;
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
    void swapChildren(const std::shared_ptr<DisplayObject>& one, const std::shared_ptr<DisplayObject>& other);
    /// True for the container itself and for any descendant.
    bool contains(const DisplayObject* node) const;
    bool contains(const std::shared_ptr<DisplayObject>& node) const { return contains(node.get()); }

    /// When false, the container is the target wherever a descendant would be.
    bool childrenTakePointer() const { return _childrenTakePointer; }
    void setChildrenTakePointer(bool take) { _childrenTakePointer = take; }
    /// When false, no descendant counts as a tab stop.
    bool childrenAreTabStops() const { return _childrenAreTabStops; }
    void setChildrenAreTabStops(bool are) { _childrenAreTabStops = are; }

protected:
    Container() = default;

private:
    const Children& childNodes() const final { return _children; }

    static void announceArrival(DisplayObject& node);
    static void announceDeparture(DisplayObject& node);
    int indexOfChild(const std::shared_ptr<DisplayObject>& child) const;
    void detach(const std::shared_ptr<DisplayObject>& child);

    Children _children;
    bool _childrenTakePointer = true;
    bool _childrenAreTabStops = true;
};

} // namespace runtime
