/*
 * Walks the display tree from the topmost child downwards to find which node receives the pointer.
 * `search` hands the mapping to the stage down the recursion and passes each hit back up, where a
 * touch without a target can be claimed by an ancestor. Shapes are tested in their own
 * coordinates, with the stage point mapped back.
 */
#include "runtime/display/HitTest.h"

#include "runtime/display/Container.h"

#include <algorithm>
#include <ranges>

namespace runtime {

InteractiveObject* HitTest::targetAt(DisplayObject& root, Point point)
{
    // The identity stands for the root's parent space; `search` adds the root's own placement.
    return HitTest(point).search(root, {}).target;
}

HitTest::Hit HitTest::search(DisplayObject& node, const Matrix& parentToStage) const
{
    // A node that serves as a mask is no target itself. The mask is placed by its own `toStage()`,
    // since it need not lie within the node that it masks.
    if (!node._visible || node._masked || (node._mask && !touchesSubtree(*node._mask, node._mask->toStage())))
        return {};

    auto* interactive = dynamic_cast<InteractiveObject*>(&node);
    const Hit own{true, interactive && interactive->takesPointer() ? interactive : nullptr};
    const Matrix toStage = node.toParent().then(parentToStage);

    bool touched = false;
    const auto& children = node.childNodes();
    for (const auto& child : std::views::reverse(children)) {
        const Hit hit = search(*child, toStage);
        // A container that keeps the pointer from its children answers in their place, and its
        // answer may lack a target too.
        if (hit.target)
            return static_cast<Container&>(node).childrenTakePointer() ? hit : own;
        // A plain shape stands for its parent, so it also shields the siblings beneath it.
        if (hit.touched && own.target && !dynamic_cast<InteractiveObject*>(child.get()))
            return own;
        // The search goes on, because a sibling further down may still offer a target.
        touched |= hit.touched;
    }
    return touched || touchesContent(node, toStage) ? own : Hit();
}

bool HitTest::touchesContent(const DisplayObject& node, const Matrix& toStage) const
{
    const auto fromStage = toStage.inverted();
    // A mapping that flattens the node has no inverse, and such a node covers no point.
    return fromStage && node.contentCovers(fromStage->map(_point));
}

bool HitTest::touchesSubtree(const DisplayObject& node, const Matrix& toStage) const
{
    return touchesContent(node, toStage) || std::ranges::any_of(node.childNodes(), [&](const auto& child) {
        return touchesSubtree(*child, child->toParent().then(toStage));
    });
}

} // namespace runtime
