#pragma once

#include "runtime/display/DisplayObject.h"

class QPainter;
class QPainterPath;

namespace runtime {

class PictureView;

/// Paints the nodes whose footprints meet an area of the stage, onto the screen or into a layer.
class TreePainter {
public:
    /// From the bottom: black, the video plane, the tree and the focus rectangle.
    static void paintStage(Canvas& canvas, const Stage& stage, const PictureView& plane, const Rectangle& focus);

private:
    using Outlines = std::vector<QPainterPath>;

    TreePainter(QPainter& painter, const Rectangle& area, const Matrix& stageToDevice);

    /// The topmost node that hides the whole area, if any.
    const DisplayObject* findCover(const DisplayObject& node, const Matrix& parentToStage) const;
    bool isInSight(const DisplayObject& node) const;
    void paintBackground(const PictureView& plane);
    void paintNode(const DisplayObject& node, const Matrix& parentToStage, double parentAlpha);
    void paintAsLayer(const DisplayObject& node, const Matrix& toStage, double alpha, const Outlines& mask);
    void paintSubtree(const DisplayObject& node, const Matrix& toStage, double alpha);
    static void collectOutlines(const DisplayObject& node, const Matrix& toStage, Outlines& outlines);

    QPainter& _painter;
    Rectangle _area;
    Matrix _stageToDevice;
    /// Nothing is painted until this node is reached.
    const DisplayObject* _cover = nullptr;
    bool _erasable = false;
};

} // namespace runtime
