/*
 * Turns a stream of positions into sparse writes to the play history. Call `notePlaylistLoaded`
 * before `noteDuration`, because the end is worked out from the live flag. Once the end is near,
 * saving stops until the next load, even after a seek back.
 */
#include "shell/mediators/ResumePointKeeper.h"

#include "shell/stores/PlayHistory.h"

namespace shell {

ResumePointKeeper::ResumePointKeeper(std::shared_ptr<PlayHistory> playHistory, double saveInterval)
    : _playHistory(std::move(playHistory))
    , _saveInterval(saveInterval)
    , _nextSaveAt(saveInterval)
{
}

void ResumePointKeeper::notePlaylistSent(std::string playlistID)
{
    _playlistID = std::move(playlistID);
    _nextSaveAt = _saveInterval;
    _storeAfterSeek = false;
    _end = runtime::NaN;
}

void ResumePointKeeper::notePlaylistLoaded(bool isLive)
{
    _isLive = isLive;
    _isCloseToEnd = false;
}

void ResumePointKeeper::noteDuration(double duration)
{
    _currentDuration = duration;
    // A live position is a time of day, which lies beyond any duration.
    _end = !_isLive && duration > 0 ? duration : runtime::NaN;
}

bool ResumePointKeeper::storeResumeTime(double position)
{
    if (_isLive || _isCloseToEnd)
        return false;
    // False while the end is NaN. With duration 100 and interval 30, position 70 may be saved but
    // 71 stores 0.
    if (position > _end - _saveInterval) {
        resetLastPlayedTime();
        return false;
    }

    // The exchange stands first so that the seek flag is always cleared.
    const bool due = std::exchange(_storeAfterSeek, false) || position >= _nextSaveAt;
    if (due) {
        _nextSaveAt = position + _saveInterval;
        _playHistory->add(_playlistID, position);
    }
    return due;
}

void ResumePointKeeper::resetLastPlayedTime()
{
    _isCloseToEnd = true;
    _playHistory->add(_playlistID, 0);
}

} // namespace shell
