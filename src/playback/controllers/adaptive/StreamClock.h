#pragma once

#include "runtime/base/Value.h"

namespace runtime {
class AdaptivePlayer;
}

namespace playback {

class HDSMediaData;

/// The position and the time of day of an adaptive stream, as the progress record shows them. Times are in seconds.
///
/// A DVR window moves by whole fragments, so the player's readings jump. The clock takes them when a time code has
/// come, and moves on evenly from there until the next.
class StreamClock {
public:
    /// "day-month-year" from the hex digits of a time code's user data; `sd` as it is when there are none.
    static std::optional<std::string> convertUserDataToSystemDate(
        std::string_view userData, const std::optional<std::string>& sd);
    /// To two decimals, and never past the duration.
    static double timeOf(const runtime::AdaptivePlayer& player);

    /// Takes the argument of an "onFI" message.
    void readTimeCode(const runtime::Value& message, bool hasDvr);
    /// Moves the position, and the time of day with it.
    void shift(double seconds);
    /// Call it once a progress interval. The target is NaN unless a seek is under way.
    void tick(const runtime::AdaptivePlayer& player, double seekTarget);
    void fill(HDSMediaData& record) const;

    /// Whether one has come since the last tick.
    bool hasNewTimeCode() const { return _timeCodeUpdate; }
    /// Since midnight; NaN before the first time code.
    double timeOfDay() const { return _currentTimeCodeInSeconds; }

private:
    /// After so many ticks without a time code, none is expected any more.
    static constexpr int PROGRESS_WITHOUT_TIMECODES = 16;

    bool lacksTimeCodes() const { return _noFiMessagesCount > PROGRESS_WITHOUT_TIMECODES; }
    void extrapolate(bool advancing);

    std::optional<std::string> _currentTimeCode;
    std::optional<std::string> _currentSystemDate;
    double _currentTimeCodeInSeconds = runtime::NaN;
    /// These two lie in the window, which starts at the third.
    double _rawCurrentTime = runtime::NaN;
    double _rawCurrentDuration = runtime::NaN;
    double _rawAdjust = runtime::NaN;
    /// True at first, so that the first tick reads the player.
    bool _timeCodeUpdate = true;
    int _noFiMessagesCount = 0;
    bool _isDVRStream = false;
};

} // namespace playback
