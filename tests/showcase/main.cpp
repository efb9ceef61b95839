/*
 * Fills a window with tiles, a gallery, controls and a lamp, and prints what the stage and the
 * window report, so that a test can handle the window and read the outcome. The director's
 * listeners sit on the stage and the window. Key presses are printed first and then passed on to
 * `obey`, where seven function keys each set off one behaviour. The tiles share a static count of
 * their paint calls, which one of those keys prints and clears.
 */
#include "runtime/base/Timeout.h"
#include "runtime/base/Timer.h"
#include "runtime/desktop/DesktopLoop.h"
#include "runtime/desktop/Window.h"
#include "showcase/Showcase.h"

#include <stdexcept>

using namespace runtime;

namespace showcase {

namespace {

// The target must not be null. The cast is to a reference, so a target that is no DisplayObject
// throws std::bad_cast instead of giving a null pointer.
std::string nameOf(const EventDispatcher* node)
{
    return dynamic_cast<const DisplayObject&>(*node).name();
}

std::string sizeText(PixelSize size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

/// The stage is paved with these, so that their count tells how much of it was painted.
class Tile final : public Sprite {
public:
    static constexpr double SIDE = 80;
    // Static, so that all tiles add to one count and the const `paintContent` may change it.
    static inline int painted = 0;

private:
    void paintContent(Canvas&) const override { ++painted; }
};

/// Reports the events of the stage and the window, and obeys the function keys.
class Director final : public Object {
public:
    Director(DesktopLoop& loop, WindowRole role)
        : _window(make<Window>(loop, _stage, WindowOptions{.title = "Showcase", .role = role}))
    {
    }

private:
    // The codes of the function keys follow one another from here: F1 is 112 and F7 is 118.
    static constexpr std::uint32_t F1 = 112;
    /// Each blink waits for a frame of its own.
    static constexpr Milliseconds BLINK_INTERVAL = 25ms;
    static constexpr int BLINKS = 40;

    void onCreated() override
    {
        _stage->setName("stage");
        // Goes ahead of the gallery, the controls and the lamp, so that the tiles are on the stage
        // before them.
        pave();
        addGallery(*_stage);
        addControls(*_stage);
        _lamp = addBox(*_stage, "lamp", {1150, 590, 20, 20}, 0xFF0000);

        for (const auto type : {PointerEvent::DOWN, PointerEvent::UP, PointerEvent::MOVE, PointerEvent::CLICK,
                 PointerEvent::DOUBLE_CLICK, PointerEvent::OVER, PointerEvent::OUT})
            _stage->addEventListener(type, {this, &Director::onPointer});
        for (const auto type : {KeyEvent::DOWN, KeyEvent::UP})
            _stage->addEventListener(type, {this, &Director::onKey});
        _stage->addEventListener(FocusEvent::IN, {this, &Director::onFocus});
        _stage->addEventListener(StageEvent::RESIZE, {this, &Director::onResize});
        _stage->addEventListener(FullScreenEvent::FULL_SCREEN, {this, &Director::onFullScreen});
        for (const auto type : {WindowEvent::CLOSE_REQUEST, WindowEvent::FOCUS_GAINED, WindowEvent::FOCUS_LOST,
                 WindowEvent::MINIMISED, WindowEvent::RESTORED})
            _window->addEventListener(type, {this, &Director::onWindowEvent});
    }

    void pave()
    {
        // Rounds up at the right and bottom edges: a stage 200 wide gets tiles at x = 0, 80 and
        // 160, the last of them reaching 40 past the edge.
        for (double y = 0; y < _stage->stageHeight(); y += Tile::SIDE) {
            for (double x = 0; x < _stage->stageWidth(); x += Tile::SIDE)
                addBox<Tile>(*_stage, "tile", {x, y, Tile::SIDE, Tile::SIDE}, 0)->setTakesPointer(false);
        }
    }

    void onPointer(const PointerEvent& event)
    {
        report(event.type() + " " + nameOf(event.target()) + " " + numberText(event.stageX()) + ","
            + numberText(event.stageY()) + (event.buttonDown() ? " held" : ""));
    }

    void onKey(const KeyEvent& event)
    {
        report(event.type() + " " + nameOf(event.target()) + " " + std::to_string(event.keyCode())
            + (event.shiftKey() ? " shift" : "") + (event.controlKey() ? " control" : "")
            + (event.altKey() ? " alt" : ""));
        // Code 112 becomes 1 and 118 becomes 7. A code below F1 wraps round to a huge unsigned
        // number, 65 to 4294967250 for example, and so matches no case.
        if (event.type() == KeyEvent::DOWN)
            obey(event.keyCode() - F1 + 1);
    }

    void obey(std::uint32_t functionKey)
    {
        switch (functionKey) {
        case 1:
            return _lamp->setTint(0x00FF00);
        case 2:
            // The exchange sets the count back to 0, so each report covers the paints since the
            // one before.
            return report("tiles painted " + std::to_string(std::exchange(Tile::painted, 0)));
        case 3:
            return _stage->setDisplayState(_stage->isFullScreen() ? DisplayState::Normal : DisplayState::FullScreen);
        case 4:
            // From then on a minimised window is raised by its own event, besides the report of
            // it.
            return _window->addEventListener(WindowEvent::MINIMISED, {_window.get(), &Window::raise});
        case 5:
            throw std::runtime_error("a listener failed");
        case 6:
            return _timeout.start(50ms, {this, [] { report("time is up"); }});
        case 7:
            return blink();
        }
    }

    void blink()
    {
        _blinks = make<Timer>(BLINK_INTERVAL, BLINKS);
        // An odd count shows green and an even one red, so the fortieth and last tick leaves the
        // lamp red.
        _blinks->addEventListener(
            Timer::TIMER, {this, [this] { _lamp->setTint(_blinks->currentCount() % 2 ? 0x00FF00 : 0xFF0000); }});
        _blinks->addEventListener(Timer::TIMER_COMPLETE, {this, [] { report("blinked"); }});
        _blinks->start();
    }

    void onFocus(const FocusEvent& event) { report("focusIn " + nameOf(event.target())); }
    void onFullScreen(const FullScreenEvent& event) { report(event.fullScreen() ? "full screen" : "normal"); }
    void onResize()
    {
        // A stage of 800 by 600 on a screen of 1920 by 1080 gives "resize 800x600 of 1920x1080".
        report("resize " + sizeText({_stage->stageWidth(), _stage->stageHeight()}) + " of "
            + sizeText(_stage->fullScreenSize()));
    }

    void onWindowEvent(const WindowEvent& event)
    {
        report(event.type());
        // As a program does that tears itself down inside the event.
        if (event.type() == WindowEvent::CLOSE_REQUEST)
            _window.reset();
    }

    // Declared before `_window`, because the constructor passes it to the window while the members
    // are being initialised in this order.
    std::shared_ptr<Stage> _stage = make<Stage>();
    std::shared_ptr<Window> _window;
    std::shared_ptr<Sprite> _lamp;
    Timeout _timeout;
    std::shared_ptr<Timer> _blinks;
};

} // namespace

} // namespace showcase

int main(int count, char** arguments)
{
    // The count is tested first, as there may be no argument to look at. The string_view makes
    // this a comparison of characters, not of pointers.
    const bool device = count > 1 && arguments[1] == std::string_view("--device-screen");
    DesktopLoop loop("showcase");
    // Made after the loop and therefore destroyed before it, so the window never outlasts the loop
    // it was given.
    const auto director = make<showcase::Director>(loop, device ? WindowRole::DeviceScreen : WindowRole::Ordinary);
    return loop.run();
}
