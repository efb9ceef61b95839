/*
 * Keeps the position and length within the seekable window, the window's start on the stream, and
 * a time of day. readTimeCode stores a message and marks it as new, and the next tick then copies
 * the player's readings. While a DVR recording sends nothing new, tick moves the old readings on
 * by one interval instead. fill writes the result to a progress record, and shift moves position
 * and time of day together.
 */
#include "playback/controllers/adaptive/StreamClock.h"

#include "playback/controllers/IPlaybackController.h"
#include "playback/controllers/adaptive/HDSMediaData.h"
#include "playback/errors/Console.h"
#include "playback/model/LiveRewindTimecodeUtils.h"
#include "runtime/base/Text.h"
#include "runtime/media/adaptive/AdaptivePlayer.h"

#include <algorithm>
#include <cmath>

namespace playback {

namespace {

using OptionalText = std::optional<std::string>;

constexpr double TICK_S = runtime::Seconds(IPlaybackController::PROGRESS_INTERVAL).count();

int hexDigitAt(std::string_view text, std::size_t index)
{
    const int digit = index < text.size() ? runtime::digitValue(text[index]) : 0;
    return digit < 16 ? digit : 0;
}

} // namespace

OptionalText StreamClock::convertUserDataToSystemDate(std::string_view userData, const OptionalText& sd)
{
    if (userData.empty())
        return sd;

    // The fourth digit packs the tens of the day and of the month.
    const int tens = hexDigitAt(userData, 3);
    // In "05260402" the fourth digit, 6, is binary 110: the low two bits give 2 as the tens of the
    // day, the next bit 1 as the tens of the month, and the whole becomes 25-12-2024.
    const auto digit = [&](std::size_t index) { return std::to_string(hexDigitAt(userData, index)); };
    const auto day = std::to_string(tens & 3) + digit(1);
    const auto month = std::to_string(tens >> 2 & 1) + digit(2);
    const auto year = "20" + digit(7) + digit(5);
    return runtime::join({day, month, year}, "-");
}

double StreamClock::timeOf(const runtime::AdaptivePlayer& player)
{
    // A recording rarely ends on a whole hundredth, and a position past its duration tells the host that the
    // programme is over before the player has said so.
    const double rounded = runtime::roundHalfUp(player.currentTime() * 100) / 100;
    const double duration = player.duration();
    // A time of 59.996 rounds to 60, and a duration of 59.994 brings it back to 59.994. A duration
    // of zero or NaN sets no limit.
    return duration > 0 ? std::min(rounded, duration) : rounded;
}

void StreamClock::readTimeCode(const runtime::Value& message, bool hasDvr)
{
    _isDVRStream |= hasDvr;
    // Set before the message is parsed, so the next tick reads the player even if no time can be
    // made out.
    _timeCodeUpdate = true;
    _noFiMessagesCount = 0;

    _currentTimeCode = message["tc"].as<OptionalText>();
    double seconds = LiveRewindTimecodeUtils::convertTimecodeToSeconds(_currentTimeCode);
    if (std::isnan(seconds)) {
        _currentTimeCode = message["st"].as<OptionalText>();
        seconds = LiveRewindTimecodeUtils::convertStToSeconds(_currentTimeCode);
    }

    if (std::isnan(seconds)) {
        if (std::isnan(_currentTimeCodeInSeconds))
            _currentTimeCodeInSeconds = 0;
        return logToConsole("Encountered suspicious timecode : " + message["tc"].toText());
    }
    _currentSystemDate =
        convertUserDataToSystemDate(message["userData"].as<std::string>(), message["sd"].as<OptionalText>());
    _currentTimeCodeInSeconds = seconds;
}

void StreamClock::shift(double seconds)
{
    _currentTimeCodeInSeconds += seconds;
    _rawCurrentTime += seconds;
}

void StreamClock::tick(const runtime::AdaptivePlayer& player, double seekTarget)
{
    const bool seeking = !std::isnan(seekTarget);
    // The count behind lacksTimeCodes grows only while no DVR trait has been seen. After 17 such
    // ticks in a row it exceeds 16, and each tick then reads the player until a message resets it.
    if (!_timeCodeUpdate && player.isDvrRecording() && !lacksTimeCodes())
        return extrapolate(player.playing() && !seeking);

    _timeCodeUpdate = false;
    _rawCurrentDuration = player.duration();
    _rawCurrentTime = seeking ? seekTarget : timeOf(player);
    _rawAdjust = player.dvrTimeOffset();
}

void StreamClock::extrapolate(bool advancing)
{
    if (!_isDVRStream)
        ++_noFiMessagesCount;
    // The window slides on whether or not the playhead keeps up with it.
    _rawAdjust += TICK_S;
    // Were a tick half a second, position 50 in a window starting at 100 would become 49.5 in one
    // starting at 100.5 when paused, still 150 on the stream. When playing, shift gives the half
    // second back, which makes 150.5.
    _rawCurrentTime -= TICK_S;
    if (advancing)
        shift(TICK_S);
}

void StreamClock::fill(HDSMediaData& record) const
{
    record.currentTime = _rawCurrentTime;
    record.setRawAdjust(_rawAdjust);
    record.setRawCurrentTime(_rawCurrentTime + _rawAdjust);
    record.setRawCurrentDuration(_rawCurrentDuration + _rawAdjust);
    record.currentTimeCode = _currentTimeCode;
    record.currentSystemDate = _currentSystemDate;
    // This must follow setRawCurrentTime, because the raw time is read back from the record when
    // time codes are no longer expected.
    record.currentTimeCodeInSeconds = lacksTimeCodes() ? record.rawCurrentTime() : _currentTimeCodeInSeconds;
    record.currentProgressInterval = TICK_S;

    // Without time codes the player cannot place a window on the clock, so it is shown none.
    if (record.isLive && !_isDVRStream) {
        record.currentDuration = 0;
        record.setRawCurrentDuration(0);
    }
}

} // namespace playback
