#pragma once

#include "runtime/base/Callback.h"
#include "runtime/base/Time.h"

#include <string_view>
#include <vector>

namespace runtime {

class DisplayObject;

/// Runs the frames of the whole process, and only while something waits for one. A frame is its start
/// event, its end event, and then the painting.
class FrameClock {
public:
    static constexpr int FRAMES_PER_SECOND = 60;

    static FrameClock& instance();
    /// Frames lie on a fixed grid of the loop's clock. This is the first one after now.
    static Milliseconds nextFrameTime();

    /// The node gets the frame events for as long as it has a listener for one.
    void enrol(DisplayObject& node);
    /// Calls back once, as the last step of the present frame or else of the next.
    void presentLater(const Callback<>& present);

private:
    void arm();
    void runFrame();
    void broadcast(std::string_view type);
    void armIfWanted();

    std::vector<std::weak_ptr<DisplayObject>> _nodes;
    std::vector<Callback<>> _presenters;
    /// Owned by the scheduled task, so it also expires when the clock outlives a loop.
    std::weak_ptr<void> _armed;
};

} // namespace runtime
