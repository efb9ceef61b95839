#pragma once

#include "runtime/base/Timer.h"

namespace playback {

/// Pulses often during the first minute of playback, and once a minute after that.
class Heartbeat final : public runtime::Object {
public:
    static constexpr runtime::Milliseconds OPENING_PULSE_FREQUENCY = 10s;
    static constexpr int OPENING_PULSE_COUNT = 6;
    static constexpr runtime::Milliseconds SUBSEQUENT_PULSE_FREQUENCY = 60s;

    explicit Heartbeat(runtime::Listener onPulse);

    void start();
    /// The opening pulses that have been stay counted, and the wait for the next one begins anew.
    void pause();
    void resume();
    /// The next start has an opening phase again.
    void clear();

private:
    void onCreated() override;
    bool isOpeningOver() const;
    void onOpeningPulse();

    runtime::Listener _onPulse;
    std::shared_ptr<runtime::Timer> _opening;
    std::shared_ptr<runtime::Timer> _subsequent;
    bool _hasReachedSubsequent = false;
};

} // namespace playback
