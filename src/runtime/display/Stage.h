#pragma once

#include "runtime/display/Container.h"
#include "runtime/display/StageHost.h"
#include "runtime/display/StageInput.h"

namespace runtime {

class DamageTracker;
class VideoPlane;

enum class ScaleMode { NoScale, ExactFit };
enum class StageAlignment { Centre, TopLeft };
enum class AspectRatio { Any, Landscape };
enum class Orientation { Default, RotatedLeft, RotatedRight, UpsideDown };

class StageEvent final : public Event {
public:
    static constexpr std::string_view RESIZE = "resize";
    /// They bubble up from the field that is edited, while there is one.
    static constexpr std::string_view SOFT_KEYBOARD_ACTIVATE = "softKeyboardActivate";
    static constexpr std::string_view SOFT_KEYBOARD_DEACTIVATE = "softKeyboardDeactivate";

    using Event::Event;
};

/// The display state changed. The resize that it brings comes after it.
class FullScreenEvent final : public Event {
public:
    static constexpr std::string_view FULL_SCREEN = "fullScreen";

    explicit FullScreenEvent(bool fullScreen)
        : Event(FULL_SCREEN)
        , _fullScreen(fullScreen)
    {
    }

    bool fullScreen() const { return _fullScreen; }

private:
    bool _fullScreen;
};

/// The stage is about to follow a turn of the device. Cancelable.
class OrientationEvent final : public Event {
public:
    static constexpr std::string_view CHANGING = "orientationChanging";

    explicit OrientationEvent(Orientation after)
        : Event(CHANGING, Bubbles::No, Cancelable::Yes)
        , _after(after)
    {
    }

    Orientation after() const { return _after; }

private:
    Orientation _after;
};

/// The root of the display tree: a black area, measured in device pixels. It works without a host,
/// and then paints nothing.
class Stage final : public Container {
public:
    static constexpr PixelSize INITIAL_SIZE{1280, 720};

    explicit Stage(PixelSize size = INITIAL_SIZE);
    ~Stage() override;

    /// The same for the whole process; 96 until the window says otherwise.
    static double screenDpi();
    static void setScreenDpi(double dpi);

    /// The size of the window's inside. `width` and `height` measure the content, as for any node.
    int stageWidth() const { return _size.width; }
    int stageHeight() const { return _size.height; }
    PixelSize fullScreenSize() const;

    DisplayState displayState() const { return _displayState; }
    void setDisplayState(DisplayState state);
    /// In either of the two full-screen states.
    bool isFullScreen() const { return _displayState != DisplayState::Normal; }

    /// The stage is always as large as its window, so every mode and alignment gives the same picture.
    ScaleMode scaleMode() const { return _scaleMode; }
    void setScaleMode(ScaleMode mode) { _scaleMode = mode; }
    StageAlignment alignment() const { return _alignment; }
    void setAlignment(StageAlignment alignment) { _alignment = alignment; }

    /// Any node can hold the focus, also a hidden one. It loses it when it leaves the stage.
    std::shared_ptr<InteractiveObject> focus() const { return _focus.lock(); }
    void setFocus(std::shared_ptr<InteractiveObject> node);
    /// Whether a frame is drawn around a node that the default Tab move has focused.
    bool showsFocusRectangle() const { return _showsFocusRectangle; }
    void setShowsFocusRectangle(bool shows);

    bool pointerVisible() const { return _pointerVisible; }
    void setPointerVisible(bool visible);

    /// While it orients by itself, the stage follows the device as far as the aspect lock allows.
    bool autoOrients() const { return _autoOrients; }
    void setAutoOrients(bool autoOrients) { _autoOrients = autoOrients; }
    AspectRatio aspectRatio() const { return _aspectRatio; }
    void setAspectRatio(AspectRatio ratio) { _aspectRatio = ratio; }
    Orientation orientation() const { return _orientation; }
    Orientation deviceOrientation() const { return _deviceOrientation; }

    /// Empty while no soft keyboard shows.
    const Rectangle& softKeyboardRect() const { return _softKeyboardRect; }

    /// Null while it is not available: see `VideoPlaneEvent`.
    std::shared_ptr<VideoPlane> videoPlane() const { return _videoPlaneAvailable ? _videoPlane : nullptr; }

    // The rest is for the host.

    /// The host takes itself back, with null, before it goes.
    void setHost(StageHost* host);
    StageInput& input() { return _input; }
    /// Fills the canvas's clip with opaque pixels.
    void paint(Canvas& canvas);

    void noteSize(PixelSize size);
    /// For a change that the stage did not ask for.
    void noteDisplayState(DisplayState state);
    void noteDeviceOrientation(Orientation orientation);
    /// Announces the soft keyboard when the rectangle stops being empty, or becomes so.
    void noteSoftKeyboardRect(const Rectangle& rectangle);
    void noteVideoPlaneAvailable(bool available);
    /// True while the platform lets timers run only rarely.
    void noteThrottled(bool throttled);

protected:
    void onCreated() override;
    void onListenerAdded(std::string_view type, const Listener& listener) override;

private:
    friend class Container;
    friend class DisplayObject;
    friend class StageInput;
    friend class VideoPlane;
    friend class VideoSurface;

    Stage* asStage() override { return this; }

    Rectangle area() const;
    void requestFrame();
    void presentFrame();
    void repaintWithNextFrame(const Rectangle& area);
    void repaintAtOnce(const Rectangle& area);
    void flushDamage();
    void moveFocus(std::shared_ptr<InteractiveObject> node, bool byTab);
    void placeFocusRectangle();
    void tellPlaneAvailability(const Listener& listener);

    StageHost* _host = nullptr;
    StageInput _input{*this};
    std::unique_ptr<DamageTracker> _damage;
    std::shared_ptr<VideoPlane> _videoPlane;
    std::weak_ptr<InteractiveObject> _focus;
    PixelSize _size;
    Rectangle _softKeyboardRect;
    Rectangle _focusRectangle;
    DisplayState _displayState = DisplayState::Normal;
    ScaleMode _scaleMode = ScaleMode::NoScale;
    StageAlignment _alignment = StageAlignment::TopLeft;
    AspectRatio _aspectRatio = AspectRatio::Any;
    Orientation _orientation = Orientation::Default;
    Orientation _deviceOrientation = Orientation::Default;
    bool _autoOrients = false;
    bool _showsFocusRectangle = true;
    bool _focusedByTab = false;
    bool _pointerVisible = true;
    bool _videoPlaneAvailable = true;
    bool _throttled = false;
};

} // namespace runtime
