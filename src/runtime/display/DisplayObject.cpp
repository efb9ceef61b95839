/*
 * Holds a node's placement, looks and mask, and measures and converts between coordinate spaces.
 * Property setters go through `change`, which reports a real difference to `contentChanged`. That
 * flags the node and its ancestors, asks a stage at the top for a frame, and flags the nodes whose
 * masks are affected. Matrices are composed from the node up towards the root, while bounds are
 * gathered down through the children.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/display/FrameClock.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Stage.h"
#include "runtime/display/painting/Canvas.h"

#include <algorithm>
#include <cmath>

namespace runtime {

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject()
{
    // The mask is shared and may outlive this node, so its raw pointer back must be cleared. The
    // other direction needs no care, since `_mask` keeps the mask alive.
    if (_mask)
        _mask->_masked = nullptr;
}

template <class Property>
void DisplayObject::change(Property& property, Property value)
{
    // Infinity and NaN stop here, which also covers the divisions by a zero width or height in
    // `setWidth` and `setHeight`.
    if constexpr (std::floating_point<Property>) {
        if (!std::isfinite(value))
            return;
    }
    if (std::exchange(property, value) != value)
        contentChanged();
}

void DisplayObject::setX(double x)
{
    change(_position.x, x);
}

void DisplayObject::setY(double y)
{
    change(_position.y, y);
}

double DisplayObject::width() const
{
    return bounds().width * std::abs(_scaleX);
}

void DisplayObject::setWidth(double width)
{
    // The sign of the scale survives, so a mirrored node stays mirrored: with bounds 100 wide and
    // a scale of -2, a width of 50 gives -0.5. Negative widths and NaN fail the test.
    if (width >= 0)
        change(_scaleX, std::copysign(width / bounds().width, _scaleX));
}

double DisplayObject::height() const
{
    return bounds().height * std::abs(_scaleY);
}

void DisplayObject::setHeight(double height)
{
    if (height >= 0)
        change(_scaleY, std::copysign(height / bounds().height, _scaleY));
}

void DisplayObject::setVisible(bool visible)
{
    change(_visible, visible);
}

void DisplayObject::setScaleX(double scale)
{
    change(_scaleX, scale);
}

void DisplayObject::setScaleY(double scale)
{
    change(_scaleY, scale);
}

void DisplayObject::setRotation(double degrees)
{
    // The remainder is taken to the nearest multiple of 360, so 270 becomes -90 and 360 becomes 0.
    change(_rotation, std::remainder(degrees, 360));
}

void DisplayObject::setAlpha(double alpha)
{
    change(_alpha, std::clamp(alpha, 0.0, 1.0));
}

void DisplayObject::setTint(std::optional<Colour> colour)
{
    change(_tint, colour);
}

void DisplayObject::setBlendMode(BlendMode mode)
{
    change(_blendMode, mode);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask)
{
    if (mask == _mask)
        return;
    // The former user must let go first: its own call clears `_masked` on the mask, which is then
    // free to be set below. Done later, it would wipe out the new link.
    if (mask && mask->_masked)
        mask->_masked->setMask(nullptr);
    if (const auto previous = std::exchange(_mask, std::move(mask))) {
        previous->_masked = nullptr;
        // A released mask may be painted again, so it counts as changed itself.
        previous->contentChanged();
    }
    if (_mask) {
        _mask->_masked = this;
        _mask->contentChanged();
    }
    contentChanged();
}

std::shared_ptr<Container> DisplayObject::parent() const
{
    // A parent that is being constructed or destroyed has no owner to share.
    const auto owner = _parent ? _parent->weak_from_this().lock() : nullptr;
    return owner ? std::shared_ptr<Container>(owner, _parent) : nullptr;
}

std::shared_ptr<Stage> DisplayObject::stage() const
{
    auto* stage = rootStage();
    return stage && !stage->weak_from_this().expired() ? shared(stage) : nullptr;
}

void DisplayObject::removeFromParent()
{
    if (_parent)
        _parent->removeChild(shared(this));
}

bool DisplayObject::showing() const
{
    // Hidden ancestors end the climb with false; only the root is asked whether it is a stage.
    return _visible && (_parent ? _parent->showing() : rootStage() != nullptr);
}

Rectangle DisplayObject::bounds() const
{
    return boundsThrough({});
}

Rectangle DisplayObject::boundsIn(const DisplayObject& space) const
{
    // A space scaled to zero has no inverse, and the result is then an empty box.
    const auto fromStage = space.toStage().inverted();
    return fromStage ? boundsThrough(toStage().then(*fromStage)) : Rectangle();
}

Rectangle DisplayObject::stageBounds() const
{
    return boundsThrough(toStage());
}

Point DisplayObject::localToStage(Point point) const
{
    return toStage().map(point);
}

Point DisplayObject::stageToLocal(Point point) const
{
    const auto fromStage = toStage().inverted();
    return fromStage ? fromStage->map(point) : Point();
}

Point DisplayObject::pointerPosition() const
{
    auto* stage = rootStage();
    return stageToLocal(stage ? stage->input().pointerPosition() : Point());
}

Matrix DisplayObject::toParent() const
{
    return Matrix::placing(_position, _scaleX, _scaleY, _rotation);
}

Matrix DisplayObject::toStage() const
{
    return _parent ? toParent().then(_parent->toStage()) : toParent();
}

Rectangle DisplayObject::contentBounds() const
{
    return drawing() ? drawing()->bounds() : Rectangle();
}

bool DisplayObject::contentCovers(Point point) const
{
    // Vector content is tested by its outlines, other content by its whole box.
    return drawing() ? drawing()->covers(point) : contentBounds().contains(point);
}

void DisplayObject::paintContent(Canvas& canvas) const
{
    if (drawing())
        canvas.draw(*drawing());
}

void DisplayObject::contentChanged()
{
    markChanged();
    markMaskedByAncestors();
    markMaskedBySubtree();
}

std::shared_ptr<EventDispatcher> DisplayObject::eventParent() const
{
    return parent();
}

void DisplayObject::onListenerAdded(std::string_view type, const Listener&)
{
    // Nothing has to undo this when the listener goes, because the clock drops nodes without frame
    // listeners after each frame.
    if (type == FrameEvent::START || type == FrameEvent::END)
        FrameClock::instance().enrol(*this);
}

const DisplayObject::Children& DisplayObject::childNodes() const
{
    static const Children none;
    return none;
}

Stage* DisplayObject::rootStage() const
{
    return _parent ? _parent->rootStage() : const_cast<DisplayObject*>(this)->asStage();
}

void DisplayObject::markChanged()
{
    _footprint.changed = true;
    // The climb does not stop at an ancestor that is flagged already, so the stage is always
    // reached. The damage survey skips unflagged branches, so a gap in this chain would hide the
    // change from it.
    for (DisplayObject* node = this; node; node = node->_parent) {
        node->_footprint.descendantChanged = true;
        if (auto* stage = node->asStage())
            stage->requestFrame();
    }
}

void DisplayObject::markMaskedByAncestors()
{
    // Starts at the parent because `markMaskedBySubtree` deals with the node itself.
    for (DisplayObject* node = _parent; node; node = node->_parent) {
        if (node->_masked)
            node->_masked->markChanged();
    }
}

void DisplayObject::markMaskedBySubtree()
{
    if (_masked)
        _masked->markChanged();
    for (const auto& child : childNodes())
        child->markMaskedBySubtree();
}

void DisplayObject::forgetStage()
{
    _announcedOnStage = false;
    // The fresh footprint counts as changed, so the node is measured anew if it returns. The old
    // boxes are lost here, so whoever needs them for damage must read them first.
    _footprint = {};
    onPlaced({});
    for (const auto& child : childNodes())
        child->forgetStage();
}

Rectangle DisplayObject::boundsThrough(const Matrix& matrix) const
{
    auto all = Rectangle().united(matrix.map(contentBounds()));
    // Each content box is mapped on its own before the union. Under a rotation this can give a
    // tighter box than mapping the union would.
    for (const auto& child : childNodes())
        all = all.united(child->boundsThrough(child->toParent().then(matrix)));
    return all;
}

} // namespace runtime
