#pragma once

#include "runtime/display/Sprite.h"

namespace player {

class Invalidator;

/// The base of the player's views. Position, size and visibility read back at once, and reach the screen
/// in one commit at the end of the frame, which announces them with a `ResizeEvent`, a `MoveEvent` and a
/// `VisibilityEvent`. The size never scales the node: a view draws itself to it.
///
/// A view builds itself in `onCreated`: first its children, then its properties, since under
/// `Invalidator::commitTrackedImmediately` a setter commits at once.
class ObservableSprite : public runtime::Sprite {
public:
    double x() const override { return _x; }
    void setX(double x) override;
    double y() const override { return _y; }
    void setY(double y) override;
    double width() const override { return _width; }
    void setWidth(double width) override;
    double height() const override { return _height; }
    void setHeight(double height) override;
    bool visible() const override { return _visible; }
    void setVisible(bool visible) override;
    /// Hidden, done fading, and not asked to show.
    bool outOfSight() const { return !_visible && !Sprite::visible(); }

    /// Afterwards the setters only store their values.
    virtual void destroy();
    /// Carries the changes that wait for the end of the frame to the screen now. A view asked to change
    /// during another's commit would otherwise wait for the next frame: an owner that places plain nodes
    /// beside its views calls it, so that no frame shows the ones moved and the others not yet.
    void commitPending();

    /// Whether a control reports what the viewer does with it.
    bool trackActions = true;

protected:
    void onCreated() override;

    /// Asks for a commit. Does nothing in a constructor, and once the view is destroyed.
    virtual void invalidateProperties();
    /// An override redraws for the flags that are set, clears its own, and calls this last.
    virtual void commitProperties();
    /// These forms change the node's visibility. A view that fades calls them when it is ready to.
    virtual void show();
    virtual void hide();

    /// For setters: a value that differs is stored, sets the flag and asks for a commit.
    template <class Property>
    void changeProperty(Property& property, std::type_identity_t<Property> value, bool& flag)
    {
        if (store(property, std::move(value), flag))
            invalidateProperties();
    }
    /// The same for what only the view's own drawing shows. A view out of sight draws it in the commit
    /// that shows it again, since nobody would see it sooner.
    template <class Property>
    void changeContent(Property& property, std::type_identity_t<Property> value, bool& flag)
    {
        if (store(property, std::move(value), flag) && !outOfSight())
            invalidateProperties();
    }

    /// The base commit clears them.
    bool _changedSize = false;
    bool _changedPosition = false;
    bool _changedVisibility = false;
    bool _changedDPI = false;

private:
    /// Whether the value differed, and was stored with its flag set.
    template <class Property>
    static bool store(Property& property, Property value, bool& flag)
    {
        if (property == value)
            return false;
        property = std::move(value);
        flag = true;
        return true;
    }

    void changeSide(double& side, double length);
    void onDPIChange();
    void commitSize();
    void commitPosition();
    void commitVisibility();

    std::shared_ptr<Invalidator> _invalidator;
    double _x = 0;
    double _y = 0;
    double _width = 0;
    double _height = 0;
    bool _visible = true;
};

} // namespace player
