#pragma once

#include "runtime/base/Number.h"

#include <memory>

namespace shell {

class PlayHistory;

/// Decides when the position in an on-demand playlist goes to the play history: after each interval, after a
/// seek, and as 0 once less than an interval is left. Times are in seconds.
class ResumePointKeeper {
public:
    static constexpr double RESUME_TIME_SAVE_INTERVAL = 30;

    ResumePointKeeper(std::shared_ptr<PlayHistory> playHistory, double saveInterval);

    /// The playlist's key in the history; empty before the first.
    const std::string& playlistID() const { return _playlistID; }
    double duration() const { return _currentDuration; }
    /// False while the end is not known.
    bool isPastEnd(double position) const { return position > _end; }

    void notePlaylistSent(std::string playlistID);
    void notePlaylistLoaded(bool isLive);
    void noteDuration(double duration);
    void noteSeek() { _storeAfterSeek = true; }

    /// Whether it was saved.
    bool storeResumeTime(double position);
    /// Nothing more is saved until the next playlist has loaded.
    void resetLastPlayedTime();

private:
    const std::shared_ptr<PlayHistory> _playHistory;
    const double _saveInterval;
    std::string _playlistID;
    double _nextSaveAt;
    double _currentDuration = runtime::NaN;
    double _end = runtime::NaN;
    bool _isLive = false;
    bool _storeAfterSeek = false;
    bool _isCloseToEnd = false;
};

} // namespace shell
