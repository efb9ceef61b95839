#pragma once

#include "runtime/display/Stage.h"
#include "support/VirtualTime.h"

#include <functional>

namespace support {

/// A stage in an imaginary window, on virtual time and with real fonts. Declare it after the clock.
///
/// Like a real screen, its pixels change only where the stage asks for a repaint.
class TestStage final : private runtime::StageHost {
public:
    static constexpr runtime::PixelSize FULL_SCREEN_SIZE{1920, 1080};

    explicit TestStage(VirtualTime& clock, runtime::PixelSize size = runtime::Stage::INITIAL_SIZE);
    ~TestStage();

    const std::shared_ptr<runtime::Stage>& stage() const { return _stage; }
    runtime::Stage* operator->() const { return _stage.get(); }
    runtime::Stage& operator*() const { return *_stage; }

    /// Makes a node and puts it on top.
    template <class Node, class... Arguments>
    std::shared_ptr<Node> add(Arguments&&... arguments)
    {
        auto node = runtime::make<Node>(std::forward<Arguments>(arguments)...);
        _stage->addChild(node);
        return node;
    }

    /// Moves the clock on to the end of that many frames.
    void runFrames(int count = 1);
    /// As the user would, by dragging the window's edge.
    void resize(runtime::PixelSize size);

    void moveTo(runtime::Point position);
    void press(runtime::Point position);
    void release(runtime::Point position);
    void click(runtime::Point position);
    /// In the middle of what the node draws.
    void click(const runtime::DisplayObject& node) { click(centreOf(node)); }
    static runtime::Point centreOf(const runtime::DisplayObject& node);
    /// Down and up.
    void hitKey(const runtime::KeyStroke& stroke);
    void hitKey(std::uint32_t code) { hitKey(runtime::KeyStroke{.code = code}); }

    /// 0xRRGGBB, as the last frame left it.
    std::uint32_t pixel(int x, int y) const;
    /// The box around the pixels of that area that differ from the background.
    runtime::Rectangle inkBounds(const runtime::Rectangle& area, std::uint32_t background = 0) const;
    /// How many pixels would change if the whole stage were painted afresh. After a frame, none should.
    int stalePixels() const;
    void savePng(const std::string& path) const;
    /// The areas repainted since the last call.
    std::vector<runtime::Rectangle> takeRepaints() { return std::exchange(_repaints, {}); }
    runtime::Cursor cursor() const { return _cursor; }

    /// Runs after each frame has reached the pixels, for a test that looks at every one of them.
    std::function<void()> onRepaint;

private:
    struct Screen;

    void repaint(std::span<const runtime::Rectangle> areas) override;
    void showCursor(runtime::Cursor cursor) override { _cursor = cursor; }
    void enterDisplayState(runtime::DisplayState state) override;
    runtime::PixelSize fullScreenSize() const override { return FULL_SCREEN_SIZE; }
    void setScreenSize(runtime::PixelSize size);

    VirtualTime& _clock;
    runtime::PixelSize _windowSize;
    std::unique_ptr<Screen> _screen;
    std::shared_ptr<runtime::Stage> _stage;
    std::vector<runtime::Rectangle> _repaints;
    runtime::Cursor _cursor = runtime::Cursor::Arrow;
};

} // namespace support
