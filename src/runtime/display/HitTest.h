#pragma once

#include "runtime/display/InteractiveObject.h"

namespace runtime {

/// Finds the pointer's target at one point of the stage.
class HitTest {
public:
    /// Null when no node of the tree takes the pointer there.
    static InteractiveObject* targetAt(DisplayObject& root, Point point);

private:
    struct Hit {
        bool touched = false;
        /// Null for a touch that is left to an ancestor.
        InteractiveObject* target = nullptr;
    };

    explicit HitTest(Point point)
        : _point(point)
    {
    }

    Hit search(DisplayObject& node, const Matrix& parentToStage) const;
    bool touchesContent(const DisplayObject& node, const Matrix& toStage) const;
    bool touchesSubtree(const DisplayObject& node, const Matrix& toStage) const;

    Point _point;
};

} // namespace runtime
