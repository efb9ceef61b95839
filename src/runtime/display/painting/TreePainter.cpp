/*
 * Paints a node tree, limited to the area being repainted. It first looks for a node that hides
 * that area by itself; if there is one, the background is skipped and the walk paints nothing
 * until it gets there. Plain nodes are painted directly, a mask that is one upright rectangle
 * becomes a clip, and a tint, a blend mode or any other mask sends the node through a second
 * TreePainter into an image, which is then composed. Transforms and alpha are passed down the
 * recursion, while _cover and _erasable steer the walk.
 */
#include "runtime/display/painting/TreePainter.h"

#include "runtime/display/Graphics.h"
#include "runtime/display/PictureSource.h"
#include "runtime/display/Stage.h"
#include "runtime/display/painting/Canvas.h"

#include <QPainterPath>
#include <ranges>

namespace runtime {

namespace {

constexpr Colour FOCUS_COLOUR = 0xFFFF00;
constexpr double FOCUS_THICKNESS = 2;

// Accepts a move and four lines that end where they began, each line keeping its x or its y. The
// path 0,0 10,0 10,5 0,5 0,0 passes; turned by 45 degrees it does not, nor does it without the
// closing line.
bool isUprightRectangle(const QPainterPath& path)
{
    if (path.elementCount() != 5 || QPointF(path.elementAt(0)) != QPointF(path.elementAt(4)))
        return false;
    for (int index = 1; index < path.elementCount(); ++index) {
        const auto from = path.elementAt(index - 1);
        const auto to = path.elementAt(index);
        if (!to.isLineTo() || (from.x != to.x && from.y != to.y))
            return false;
    }
    return true;
}

Rectangle rectangleOf(const QRectF& box)
{
    return {box.x(), box.y(), box.width(), box.height()};
}

QImage emptyLayer(const Rectangle& area)
{
    QImage layer(toQt(area).size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it has to be cleared before anything is blended into
    // it.
    layer.fill(Qt::transparent);
    return layer;
}

QImage stencilOf(const std::vector<QPainterPath>& outlines, const Rectangle& area)
{
    QImage stencil = emptyLayer(area);
    QPainter painter(&stencil);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-area.x, -area.y);
    // Each outline is filled by itself, so that overlapping ones add up instead of cancelling out
    // under the odd-even rule. Only the alpha of the white matters later.
    for (const auto& outline : outlines)
        painter.fillPath(outline, Qt::white);
    return stencil;
}

/// The pixels under that area, when all of them are being repainted and nothing stands between them and the painter.
std::optional<PixelTarget> bareTarget(const QPainter& painter, const Rectangle& area)
{
    const auto* image = dynamic_cast<const QImage*>(painter.device());
    const QRect box = toQt(area).toRect();
    if (!image || !image->rect().contains(box))
        return std::nullopt;
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    // Direct writing knows neither transform nor clip. So the area must already be in pixels, and
    // the clip must contain all of the box.
    if (!painter.deviceTransform().isIdentity()
        || (painter.hasClipping() && !(QRegion(box) - painter.clipRegion()).isEmpty()))
        return std::nullopt;
    // constScanLine() does not detach the image, so this points at the very pixels being painted
    // on. With 4 bytes for each pixel, x 10 is 40 bytes into the row.
    auto* corner = const_cast<uchar*>(image->constScanLine(box.y())) + box.x() * sizeof(QRgb);
    return PixelTarget{corner, {box.width(), box.height()}, static_cast<int>(image->bytesPerLine())};
}

} // namespace

void TreePainter::paintStage(Canvas& canvas, const Stage& stage, const PictureView& plane, const Rectangle& focus)
{
    QPainter& painter = canvas.painter();
    const Rectangle area = rectangleOf(painter.hasClipping() ? painter.clipBoundingRect() : painter.window());
    TreePainter tree(painter, area.roundedOutward(), canvas.toDevice());

    painter.save();
    // The search has to come before any painting, since a cover makes the background needless and
    // silences the nodes below it.
    tree._cover = tree.findCover(stage, {});
    if (!tree._cover)
        tree.paintBackground(plane);
    tree.paintNode(stage, {}, 1);
    if (!focus.empty()) {
        painter.setPen(QPen(toQt(FOCUS_COLOUR), FOCUS_THICKNESS, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setClipRect(toQt(focus), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        // The pen is centred on the outline, so shrinking by half its thickness keeps it inside.
        // For a focus from 0 to 100 the outline runs from 1 to 99 and covers 0 to 2 and 98 to 100.
        painter.drawRect(toQt(focus.grown(-FOCUS_THICKNESS / 2)));
    }
    painter.restore();
}

TreePainter::TreePainter(QPainter& painter, const Rectangle& area, const Matrix& stageToDevice)
    : _painter(painter)
    , _area(area)
    , _stageToDevice(stageToDevice)
{
}

// A node that is translucent, masked, tinted or blended rules out its whole branch, as these apply
// to its descendants too. Children are tried last to first, and before the node's own content,
// because the later ones are painted on top. In an area 100 wide an opaque part 200 wide is a
// cover, but one 90 wide is not.
const DisplayObject* TreePainter::findCover(const DisplayObject& node, const Matrix& parentToStage) const
{
    if (!isInSight(node) || node._alpha < 1 || node._mask || node._tint || node._blendMode != BlendMode::Normal)
        return nullptr;
    const Matrix toStage = node.toParent().then(parentToStage);
    const auto& children = node.childNodes();
    for (const auto& child : std::views::reverse(children)) {
        if (const auto* cover = findCover(*child, toStage))
            return cover;
    }
    return node.opaqueArea(toStage).intersected(_area) == _area ? &node : nullptr;
}

bool TreePainter::isInSight(const DisplayObject& node) const
{
    return !node._masked && !node._footprint.subtree.intersected(_area).empty();
}

void TreePainter::paintBackground(const PictureView& plane)
{
    const Rectangle covered = plane.area().intersected(_area);
    // The source would write its whole picture, so the target must fit all of the plane's area and
    // not just the covered part. If there is no such target or the source declines, its picture is
    // drawn in the usual way.
    const auto target = covered.empty() || !plane.source() ? std::nullopt : bareTarget(_painter, plane.area());
    const bool drawn = target && plane.source()->drawInto(*target);
    const Picture picture = covered.empty() || drawn ? Picture() : plane.picture();

    QRegion bare(toQt(_area).toRect());
    // Black goes only where no picture will be. With an area of 640 by 480 and a plane of 640 by
    // 360 at y 60, two bands of 60 rows are left.
    if (drawn || picture.pixels)
        bare -= toQt(covered).toRect();
    for (const QRect& box : bare)
        _painter.fillRect(box, Qt::black);
    Canvas(_painter).draw(picture, plane.area());
}

void TreePainter::paintNode(const DisplayObject& node, const Matrix& parentToStage, double parentAlpha)
{
    // An erasing node works only within a node whose blend mode is Layer. Elsewhere it would cut
    // holes into the stage itself, so it is skipped with its children.
    if (!isInSight(node) || (node._blendMode == BlendMode::Erase && !_erasable))
        return;
    const Matrix toStage = node.toParent().then(parentToStage);
    const double alpha = parentAlpha * node._alpha;
    const bool needsLayer = node._tint || node._blendMode != BlendMode::Normal;
    // Without a layer, alpha is multiplied down to each piece of content: 0.5 in 0.5 paints at
    // 0.25, and overlapping children show through each other.
    if (!node._mask && !needsLayer)
        return paintSubtree(node, toStage, alpha);
    // A cover never lies inside a layer or a mask, so all of this node is under it.
    if (_cover)
        return;

    Outlines mask;
    if (node._mask) {
        collectOutlines(*node._mask, node._mask->toStage(), mask);
        // A mask without any outline lets nothing through, so the node is not painted at all.
        if (mask.empty())
            return;
    }
    // Without a need for a layer there is a mask with at least one outline by now, so front() is
    // valid here.
    if (needsLayer || mask.size() > 1 || !isUprightRectangle(mask.front()))
        return paintAsLayer(node, toStage, alpha, mask);

    // The usual mask is a plain rectangle, for which a clip does.
    const Rectangle window = rectangleOf(mask.front().boundingRect()).rounded().intersected(_area);
    _painter.save();
    // Intersecting keeps the clips of outer masks and of the region to repaint.
    _painter.setClipRect(toQt(window).toRect(), _painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    paintSubtree(node, toStage, alpha);
    _painter.restore();
}

// The order matters: the subtree is painted at full strength, then tinted, then cut by the mask,
// and only the finished image gets the alpha. So overlapping children fade as one.
void TreePainter::paintAsLayer(const DisplayObject& node, const Matrix& toStage, double alpha, const Outlines& mask)
{
    const Rectangle area = node._footprint.subtree.intersected(_area);
    QImage layer = emptyLayer(area);
    {
        QPainter painter(&layer);
        painter.translate(-area.x, -area.y);
        // The inner painter's transform moves the area's corner to pixel 0, 0: with an area at 50,
        // 20 the stage point 60, 25 lands on pixel 10, 5.
        TreePainter inner(painter, area, Canvas(painter).toDevice());
        inner._erasable = node._blendMode == BlendMode::Layer;
        // Going through paintNode() would ask for a layer again and never end.
        inner.paintSubtree(node, toStage, 1);

        painter.resetTransform();
        if (node._tint) {
            // SourceIn replaces the colours with the tint but keeps the shape that the layer's
            // alpha describes.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(layer.rect(), toQt(*node._tint));
        }
        if (!mask.empty()) {
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.drawImage(0, 0, stencilOf(mask, area));
        }
    }

    _painter.save();
    _painter.setOpacity(alpha);
    if (node._blendMode == BlendMode::Erase)
        _painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    // The painter is in stage coordinates here, because paintSubtree() restores it after each
    // node's content.
    _painter.drawImage(QPointF(area.x, area.y), layer);
    _painter.restore();
}

void TreePainter::paintSubtree(const DisplayObject& node, const Matrix& toStage, double alpha)
{
    // Reaching the cover lifts the silence, so it and whatever comes after it are painted. Its
    // ancestors' own content was passed over, as it lies below.
    if (&node == _cover)
        _cover = nullptr;
    if (!_cover && !node._footprint.content.intersected(_area).empty()) {
        _painter.save();
        _painter.setWorldTransform(toQt(toStage.then(_stageToDevice)));
        _painter.setOpacity(alpha);
        _painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        Canvas canvas(_painter);
        node.paintContent(canvas);
        _painter.restore();
    }
    for (const auto& child : node.childNodes())
        paintNode(*child, toStage, alpha);
}

// Gathers a mask's shape in stage coordinates, children included. Of a drawing only the fills
// count, not the strokes; a node without a drawing adds its content bounds as a rectangle, unless
// they are empty.
void TreePainter::collectOutlines(const DisplayObject& node, const Matrix& toStage, Outlines& outlines)
{
    const auto add = [&](const Path& path, FillRule rule) { outlines.push_back(toQt(toStage).map(toQt(path, rule))); };
    if (const auto* graphics = node.drawing()) {
        for (const auto& figure : graphics->figures()) {
            if (std::holds_alternative<Graphics::Fill>(figure.style))
                add(figure.path, figure.rule);
        }
    } else if (const Rectangle bounds = node.contentBounds(); !bounds.empty()) {
        Path box;
        box.addRectangle(bounds);
        add(box, FillRule::NonZero);
    }
    for (const auto& child : node.childNodes())
        collectOutlines(*child, child->toParent().then(toStage), outlines);
}

} // namespace runtime
