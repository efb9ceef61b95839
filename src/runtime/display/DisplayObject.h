#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/display/Colour.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Geometry.h"

#include <vector>

namespace runtime {

class Canvas;
class Container;
class Graphics;
class Stage;

enum class BlendMode {
    Normal,
    /// The subtree is composed apart and then laid on as one picture.
    Layer,
    /// Clears what was painted before it in the nearest layer. Outside a layer it paints nothing.
    Erase,
};

/// A node of the display tree. Its parent owns it.
///
/// A view may override the virtual accessors to hold values of its own, and reaches the node's with a
/// qualified call. Painting, hit tests and measuring use only the node's. The node ignores numbers
/// that are not finite.
class DisplayObject : public virtual EventDispatcher {
public:
    ~DisplayObject() override;

    virtual std::string name() const { return _name; }
    virtual void setName(std::string_view name) { _name = name; }

    virtual double x() const { return _position.x; }
    virtual void setX(double x);
    virtual double y() const { return _position.y; }
    virtual void setY(double y);
    /// The measured bounds times the scale. Writing changes the scale, unless there is nothing to scale.
    virtual double width() const;
    virtual void setWidth(double width);
    virtual double height() const;
    virtual void setHeight(double height);
    virtual bool visible() const { return _visible; }
    virtual void setVisible(bool visible);

    virtual double scaleX() const { return _scaleX; }
    virtual void setScaleX(double scale);
    virtual double scaleY() const { return _scaleY; }
    virtual void setScaleY(double scale);
    /// Degrees, clockwise about the node's origin. It reads from -180 to 180.
    virtual double rotation() const { return _rotation; }
    virtual void setRotation(double degrees);
    /// From 0 to 1. It multiplies into each descendant, and does not affect hit tests.
    virtual double alpha() const { return _alpha; }
    virtual void setAlpha(double alpha);

    /// A flat colour transform: every pixel of the subtree takes the colour and keeps its alpha.
    std::optional<Colour> tint() const { return _tint; }
    void setTint(std::optional<Colour> colour);
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode mode);
    /// The subtree shows, and takes the pointer, only inside the mask's fills. The mask itself is never
    /// painted and serves one node at a time. Without a parent it lies in the stage's coordinates.
    const std::shared_ptr<DisplayObject>& mask() const { return _mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);

    /// Null when there is none.
    std::shared_ptr<Container> parent() const;
    std::shared_ptr<Stage> stage() const;
    /// Does nothing without a parent.
    void removeFromParent();
    /// True when neither the node nor an ancestor is hidden, and the root is a stage.
    bool showing() const;

    /// The box around all that the subtree draws, in the node's own coordinates. Hidden children and
    /// transparent fills count, and masks do not clip it.
    Rectangle bounds() const;
    /// The same box in another node's coordinates, or the stage's.
    Rectangle boundsIn(const DisplayObject& space) const;
    Rectangle stageBounds() const;
    Point localToStage(Point point) const;
    Point stageToLocal(Point point) const;
    /// Where the pointer is, or last was, in the node's own coordinates.
    Point pointerPosition() const;

    Matrix toParent() const;
    /// For a node that is not on the stage, to the coordinates in which its root lies.
    Matrix toStage() const;

protected:
    DisplayObject();

    /// A node with content of its own overrides these, in its own coordinates. It paints inside its
    /// bounds and under its children, and calls `contentChanged` when it would paint or measure otherwise.
    virtual Rectangle contentBounds() const;
    virtual bool contentCovers(Point point) const;
    virtual void paintContent(Canvas& canvas) const;
    /// The part of the stage that the content fills with opaque pixels, so that nothing is painted under it.
    virtual Rectangle opaqueArea(const Matrix& /*toStage*/) const { return {}; }
    /// Vector content needs only this: it is then measured, hit, painted and used as a mask by its outlines.
    virtual const Graphics* drawing() const { return nullptr; }
    /// Before a frame is painted in which the node moved, changed, appeared or vanished. The box is
    /// that of its content on the stage, and empty while it is not shown.
    virtual void onPlaced(const Rectangle& /*box*/) {}
    void contentChanged();

    std::shared_ptr<EventDispatcher> eventParent() const override;
    void onListenerAdded(std::string_view type, const Listener& listener) override;

private:
    friend class Container;
    friend class DamageTracker;
    friend class Graphics;
    friend class HitTest;
    friend class TreePainter;

    using Children = std::vector<std::shared_ptr<DisplayObject>>;

    /// What the screen holds of the node, in whole pixels of the stage.
    struct Footprint {
        Rectangle content;
        Rectangle subtree;
        bool changed = true;
        bool descendantChanged = false;
    };

    virtual const Children& childNodes() const;
    virtual Stage* asStage() { return nullptr; }

    Stage* rootStage() const;
    void markChanged();
    /// A mask takes its outline from its descendants, and its place from its ancestors.
    void markMaskedByAncestors();
    void markMaskedBySubtree();
    void forgetStage();
    Rectangle boundsThrough(const Matrix& matrix) const;
    template <class Property>
    void change(Property& property, Property value);

    Container* _parent = nullptr;
    std::shared_ptr<DisplayObject> _mask;
    DisplayObject* _masked = nullptr;
    std::string _name;
    Point _position;
    double _scaleX = 1;
    double _scaleY = 1;
    double _rotation = 0;
    double _alpha = 1;
    std::optional<Colour> _tint;
    BlendMode _blendMode = BlendMode::Normal;
    bool _visible = true;
    bool _announcedOnStage = false;
    bool _leavingParent = false;
    Footprint _footprint;
};

} // namespace runtime
