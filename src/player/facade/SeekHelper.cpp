/*
 * Limits a requested display time to the seek window, decides whether it means a move or a start,
 * and converts it to stream time.
 */
#include "player/facade/SeekHelper.h"

#include "player/context/PlayerStateConstants.h"
#include "player/records/TimeData.h"
#include "runtime/media/Sound.h"

namespace player {

using State = PlayerStateConstants;

SeekHelper::SeekHelper(double displayTime, const TimeData& data, std::string_view playerState)
    : _time(displayTime)
    , _seek(displayTime != data.currentTime)
    , _play(playerState == State::STOPPED || playerState == State::FULLY_STOPPED || playerState == State::READY)
{
    // A NaN limit compares false, and so does not restrict the time.
    if (_time < data.earliestSeek)
        _time = data.earliestSeek;
    if (_time > data.latestSeek)
        _time = data.latestSeek;

    // With a stream start of 1000, a request for 1499.8 at 1500.2 rounds to the same second, so it
    // is no seek, and the time becomes 499.8.
    if (data.streamStart > 0) {
        _seek = runtime::roundHalfUp(_time) != runtime::roundHalfUp(data.currentTime);
        _time -= data.streamStart;
    }

    if (_time == 0)
        runtime::SoundChannel::stopAll();
}

} // namespace player
