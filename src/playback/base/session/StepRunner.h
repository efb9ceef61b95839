#pragma once

namespace playback {

/// Runs the steps of an operation for as long as the operation still matters.
///
/// Whenever the player calls out, a listener may call back in and replace the very thing that the player is working
/// on. So an operation that goes on after calling out is written as a `run`, with each call that can reach a listener
/// at the end of a step, and whoever replaces the thing calls `interrupt`.
class StepRunner {
public:
    template <class... Steps>
    void run(const Steps&... steps) const
    {
        const auto interruptionsBefore = _interruptions;
        const auto runStep = [&](const auto& step) {
            if (_interruptions == interruptionsBefore)
                step();
        };
        (runStep(steps), ...);
    }

    /// Every `run` that is under way skips the steps that it has left. Later ones are not affected.
    void interrupt() { ++_interruptions; }

private:
    unsigned _interruptions = 0;
};

} // namespace playback
