/*
 * Finds the stale pixels of a stage and keeps them as a short list of boxes that do not overlap. A
 * survey goes down the flagged branches, clears their flags and adds old and new footprints to the
 * list, which `take` empties and cuts to a limit.
 */
#include "runtime/display/DamageTracker.h"

#include "runtime/base/ScopeExit.h"

#include <algorithm>

namespace runtime {

namespace {

/// Beyond this many boxes, clipping to them costs more than painting what lies between.
constexpr std::size_t MAX_AREAS = 16;
/// Hairlines and smoothed edges reach past their bounds.
constexpr double EDGE_MARGIN = 1;

} // namespace

void DamageTracker::survey(DisplayObject& root)
{
    // The walk clears the flags as it goes, so meanwhile only this tells `pending` that the screen
    // is behind.
    _surveying = true;
    const ScopeExit done([this] { _surveying = false; });
    visit(root, {}, true, false);
}

void DamageTracker::add(const Rectangle& area)
{
    if (area.empty())
        return;
    const Rectangle box = area.roundedOutward();
    auto other = std::ranges::find_if(_areas, [&](const Rectangle& known) { return !known.intersected(box).empty(); });
    if (other == _areas.end()) {
        if (_areas.size() < MAX_AREAS)
            return _areas.push_back(box);
        --other;
    }
    const Rectangle merged = other->united(box);
    // The merged box may touch others, so it is added afresh. Each round starts with one box
    // fewer, so the recursion ends.
    _areas.erase(other);
    add(merged);
}

std::vector<Rectangle> DamageTracker::take(const Rectangle& limit)
{
    auto areas = std::exchange(_areas, {});
    for (auto& area : areas)
        area = area.intersected(limit);
    std::erase_if(areas, [](const Rectangle& area) { return area.empty(); });
    return areas;
}

bool DamageTracker::pending(const DisplayObject& root) const
{
    return _surveying || !_areas.empty() || root._footprint.descendantChanged;
}

void DamageTracker::visit(DisplayObject& node, const Matrix& parentToStage, bool parentShown, bool parentChanged)
{
    auto& footprint = node._footprint;
    // The exchange stands before `||` so that the flag is cleared even when the parent changed.
    const bool changed = std::exchange(footprint.changed, false) || parentChanged;
    if (!std::exchange(footprint.descendantChanged, false) && !changed)
        return;

    const Matrix toStage = node.toParent().then(parentToStage);
    const bool shown = parentShown && node._visible && node._alpha > 0;
    if (changed) {
        const Rectangle box = shown ? toStage.map(node.contentBounds()) : Rectangle();
        add(footprint.content);
        footprint.content = box.width > 0 || box.height > 0 ? box.grown(EDGE_MARGIN).roundedOutward() : Rectangle();
        add(footprint.content);
        node.onPlaced(box);
    }

    footprint.subtree = footprint.content;
    for (const auto& child : node.childNodes()) {
        visit(*child, toStage, shown, changed);
        // An unchanged child returns early, but its stored box still holds and must be counted.
        footprint.subtree = footprint.subtree.united(child->_footprint.subtree);
    }
}

} // namespace runtime
