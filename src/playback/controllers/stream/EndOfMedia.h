#pragma once

#include "runtime/base/Timeout.h"

namespace runtime {
class MediaStream;
}

namespace playback {

/// Finds the end of a progressive file, for which no server says Play.Complete: the stream has stopped and its buffer
/// has drained, in either order.
class EndHandshake {
public:
    void reset() { _seen = Side::None; }

    /// Each gives true when it is the second of the two.
    [[nodiscard]] bool onStopped() { return see(Side::Stopped); }
    [[nodiscard]] bool onDrained() { return see(Side::Drained); }

private:
    enum class Side { None, Stopped, Drained };

    bool see(Side side);

    Side _seen = Side::None;
};

/// On Windows a stream can stop just short of its end and never report it. This watches the playhead after such a
/// stop, and calls back once it has come to rest.
class EndCheck final : public runtime::Object {
public:
    /// Does nothing on other platforms, or far from the end.
    void start(std::shared_ptr<const runtime::MediaStream> stream, double durationS, runtime::Callback<> onEnd);
    void cancel();

private:
    static constexpr auto INTERVAL = 460ms;
    static constexpr int MAX_REARMS = 10;
    static constexpr double NEAR_END_S = 4;

    void arm();
    void check();

    std::shared_ptr<const runtime::MediaStream> _stream;
    runtime::Callback<> _onEnd;
    runtime::Timeout _timer;
    double _durationS = 0;
    double _lastTimeS = 0;
    int _rearms = 0;
};

} // namespace playback
