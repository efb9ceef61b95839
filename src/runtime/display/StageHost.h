#pragma once

#include "runtime/display/InteractiveObject.h"

#include <span>

namespace runtime {

enum class DisplayState { Normal, FullScreen, FullScreenInteractive };

/// What a stage needs of the window that shows it. In turn the window feeds `Stage::input` and the
/// stage's `note` methods.
class StageHost {
public:
    /// These whole pixels of the stage are out of date: call `Stage::paint` for them, best before returning.
    /// The stage paces its own frames.
    virtual void repaint(std::span<const Rectangle> areas) = 0;
    virtual void showCursor(Cursor cursor) = 0;
    /// The new size follows through `Stage::noteSize`, at once or later.
    virtual void enterDisplayState(DisplayState state) = 0;
    virtual PixelSize fullScreenSize() const = 0;

protected:
    ~StageHost() = default;
};

} // namespace runtime
