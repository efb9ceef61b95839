#pragma once

#include "runtime/base/Event.h"
#include "runtime/base/Number.h"
#include "runtime/display/Geometry.h"

namespace runtime {

class InteractiveObject;

enum class PointerDevice { Finger, Mouse };

/// The mouse's main button, or a finger. A press grabs nothing: each event goes to what lies under the
/// pointer, or else to the stage. All bubble but the two roll events.
class PointerEvent final : public Event {
public:
    static constexpr std::string_view DOWN = "mouseDown";
    static constexpr std::string_view UP = "mouseUp";
    static constexpr std::string_view MOVE = "mouseMove";
    /// A press and its release on the same node.
    static constexpr std::string_view CLICK = "click";
    /// Takes the place of the second click, on a node that has opted in.
    static constexpr std::string_view DOUBLE_CLICK = "doubleClick";
    /// The node under the pointer changed.
    static constexpr std::string_view OVER = "mouseOver";
    static constexpr std::string_view OUT = "mouseOut";
    /// The pointer entered or left a node's whole subtree.
    static constexpr std::string_view ROLL_OVER = "rollOver";
    static constexpr std::string_view ROLL_OUT = "rollOut";

    explicit PointerEvent(std::string_view type, Point stagePosition = {NaN, NaN}, bool buttonDown = false,
        std::shared_ptr<InteractiveObject> related = nullptr, PointerDevice device = PointerDevice::Finger);

    double stageX() const { return _stagePosition.x; }
    double stageY() const { return _stagePosition.y; }
    /// In the target's coordinates.
    Point localPosition() const;
    bool buttonDown() const { return _buttonDown; }
    PointerDevice device() const { return _device; }
    /// For the over and out events: the node that the pointer came from, or went to.
    const std::shared_ptr<InteractiveObject>& related() const { return _related; }

private:
    Point _stagePosition;
    bool _buttonDown;
    PointerDevice _device;
    std::shared_ptr<InteractiveObject> _related;
};

/// A letter's key has the code of its capital, and a digit's key that of the digit.
struct KeyCode {
    static constexpr std::uint32_t BACKSPACE = 8;
    static constexpr std::uint32_t TAB = 9;
    static constexpr std::uint32_t ENTER = 13;
    static constexpr std::uint32_t SHIFT = 16;
    static constexpr std::uint32_t CONTROL = 17;
    static constexpr std::uint32_t ALT = 18;
    static constexpr std::uint32_t ESCAPE = 27;
    static constexpr std::uint32_t SPACE = 32;
    static constexpr std::uint32_t PAGE_UP = 33;
    static constexpr std::uint32_t PAGE_DOWN = 34;
    static constexpr std::uint32_t END = 35;
    static constexpr std::uint32_t HOME = 36;
    static constexpr std::uint32_t LEFT = 37;
    static constexpr std::uint32_t UP = 38;
    static constexpr std::uint32_t RIGHT = 39;
    static constexpr std::uint32_t DOWN = 40;
    static constexpr std::uint32_t DELETE = 46;
    static constexpr std::uint32_t EQUALS = 187;
    static constexpr std::uint32_t MINUS = 189;
    static constexpr std::uint32_t BACK = 0x01000016;
};

struct KeyStroke {
    std::uint32_t code = 0;
    /// What the key types; 0 for nothing.
    char32_t character = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
    /// Made by holding the key.
    bool autoRepeat = false;
};

/// Goes to the node that has the focus, or else to the stage, and bubbles.
class KeyEvent final : public Event {
public:
    static constexpr std::string_view DOWN = "keyDown";
    static constexpr std::string_view UP = "keyUp";

    KeyEvent(std::string_view type, KeyStroke stroke, Cancelable cancelable = Cancelable::No);

    const KeyStroke& stroke() const { return _stroke; }
    std::uint32_t keyCode() const { return _stroke.code; }
    char32_t charCode() const { return _stroke.character; }
    bool shiftKey() const { return _stroke.shift; }
    bool controlKey() const { return _stroke.control; }
    bool altKey() const { return _stroke.alt; }

private:
    KeyStroke _stroke;
};

/// All bubble.
class FocusEvent final : public Event {
public:
    /// On the new holder; `related` is the previous one.
    static constexpr std::string_view IN = "focusIn";
    /// On the previous holder, first; `related` is the new one.
    static constexpr std::string_view OUT = "focusOut";
    /// After Tab's key-down, on the holder or the stage: the focus is about to move to `related`. Cancelable.
    static constexpr std::string_view KEY_FOCUS_CHANGE = "keyFocusChange";

    explicit FocusEvent(std::string_view type, std::shared_ptr<InteractiveObject> related = nullptr);

    const std::shared_ptr<InteractiveObject>& related() const { return _related; }

private:
    std::shared_ptr<InteractiveObject> _related;
};

} // namespace runtime
