#pragma once

#include "runtime/base/Time.h"
#include "runtime/display/InteractiveObject.h"

#include <vector>

namespace runtime {

/// Turns a window's raw input into the events of the tree. Positions are in the stage's pixels and
/// may lie outside it during a drag. A finger is fed as a mouse that never leaves.
class StageInput {
public:
    explicit StageInput(Stage& stage);

    /// What the following pointer input comes from. At first it is a finger.
    void setPointerDevice(PointerDevice device) { _device = device; }
    void movePointer(Point position);
    /// The main button. Every press is fed alike: double clicks are told here. Where the pointer
    /// was elsewhere, a move comes first.
    void pressPointer(Point position);
    void releasePointer(Point position);
    /// The mouse left the window.
    void leave();

    /// False when the key is spent: a listener prevented its default, or it was Tab, or Escape in full
    /// screen, which returns to the normal state and reaches no node.
    bool pressKey(const KeyStroke& stroke);
    /// Releases that come from auto-repeat are dropped.
    bool releaseKey(const KeyStroke& stroke);

    Point pointerPosition() const { return _position; }
    bool buttonDown() const { return _buttonDown; }
    /// The pointer's target at that place: the stage when no node takes it.
    std::shared_ptr<InteractiveObject> targetAt(Point position) const;

private:
    friend class Stage;

    /// The node under the pointer and its ancestors below the stage, innermost first.
    using Chain = std::vector<std::weak_ptr<InteractiveObject>>;

    struct Click {
        std::weak_ptr<InteractiveObject> target;
        Point position;
        Milliseconds time;
    };

    /// Nodes also move under a pointer that rests.
    void reviewHover();
    std::shared_ptr<InteractiveObject> pointAt(Point position);
    std::shared_ptr<InteractiveObject> arriveAt(Point position);
    void hover(const std::shared_ptr<InteractiveObject>& target);
    void send(InteractiveObject& target, std::string_view type, std::shared_ptr<InteractiveObject> related = nullptr);
    void click(const std::shared_ptr<InteractiveObject>& target);
    void updateCursor();
    std::shared_ptr<InteractiveObject> keyTarget() const;
    void moveFocusByTab(bool backwards);

    Stage& _stage;
    PointerDevice _device = PointerDevice::Finger;
    Point _position;
    bool _pointerPresent = false;
    bool _buttonDown = false;
    Chain _hovered;
    std::weak_ptr<InteractiveObject> _pressed;
    std::optional<Click> _lastClick;
    Cursor _cursor = Cursor::Arrow;
    bool _escapeSpent = false;
};

} // namespace runtime
