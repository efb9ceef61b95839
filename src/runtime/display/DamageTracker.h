#pragma once

#include "runtime/display/DisplayObject.h"

namespace runtime {

/// Works out which pixels of a stage are out of date. Each node remembers its footprint on the screen,
/// and a node that changed damages its old footprint and its new one.
class DamageTracker {
public:
    /// Brings the footprints up to date, visiting only the branches that hold a change.
    void survey(DisplayObject& root);
    void add(const Rectangle& area);
    /// A few boxes of whole pixels that do not overlap, cut to the limit.
    std::vector<Rectangle> take(const Rectangle& limit);

    /// True while the screen lags behind the tree.
    bool pending(const DisplayObject& root) const;

private:
    void visit(DisplayObject& node, const Matrix& parentToStage, bool parentShown, bool parentChanged);

    std::vector<Rectangle> _areas;
    bool _surveying = false;
};

} // namespace runtime
