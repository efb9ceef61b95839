#pragma once

#include "runtime/base/EventDispatcher.h"

#include <cstdint>
#include <vector>

namespace runtime {
class DisplayObject;
}

namespace player {

class AccessibleComponentWrapper;
class ExternalFocusControl;
class IAccessibleComponent;

/// The focus ring: the controls that have registered, in the order of their tab numbers. It hears no keys
/// and moves no focus itself, but dispatches a `RequestFocusEvent` for the control that should have it.
class KeyboardControl final : public runtime::EventDispatcher {
public:
    static constexpr int NOT_FOUND = -1;

    explicit KeyboardControl(std::weak_ptr<ExternalFocusControl> externalFocusControl);

    /// With `insert` the control goes before one of the same number, and without it takes that one's place.
    /// Adding and removing leave the current position on its control.
    void addComponent(const std::shared_ptr<IAccessibleComponent>& component, std::uint32_t tabIndex, bool insert);
    void removeComponent(const std::shared_ptr<IAccessibleComponent>& component);
    /// Does nothing for a control outside the ring.
    void setFocusOn(const std::shared_ptr<IAccessibleComponent>& component);

    /// When the focus has strayed from the current control, both bring it back and go no further.
    void tab(const runtime::DisplayObject* currentFocus) { step(Forwards, currentFocus); }
    void shiftTab(const runtime::DisplayObject* currentFocus) { step(Backwards, currentFocus); }

    void destroy();

    /// The ring wraps around at its ends, rather than handing the focus to the page.
    bool isFullScreen = false;

protected:
    void onCreated() override;

private:
    enum Direction { Backwards = -1, Forwards = 1 };

    int size() const { return static_cast<int>(_wrappers.size()); }
    int positionOf(const std::shared_ptr<IAccessibleComponent>& component) const;
    /// Null outside the ring.
    std::shared_ptr<IAccessibleComponent> componentAt(int position) const;
    void removeAt(int position);
    void focusAt(int position);
    void moveTo(int position);

    void step(Direction direction, const runtime::DisplayObject* currentFocus);
    void walk(Direction direction);
    int nextEligible(int from, Direction direction) const;
    int beforeStart(Direction direction) const { return direction == Forwards ? -1 : size(); }
    void handOff(Direction direction) const;
    void onFocusOnFirst();
    void onFocusOnLast();

    std::weak_ptr<ExternalFocusControl> _externalFocusControl;
    std::vector<std::shared_ptr<AccessibleComponentWrapper>> _wrappers;
    /// The first place until a control has been made current, wherever the controls that register meanwhile fall;
    /// from then on it follows its control.
    int _position = 0;
    bool _followsControl = false;
};

} // namespace player
