/*
 * Keeps a position in the document's list and moves it as time updates come in, announcing a
 * change only when the current text differs. Replacing the document resets the position to 0, so
 * it stays a valid index. `locate` and `search` need a list that is not empty, which
 * `showingSubtitles` ensures by asking for a positive duration.
 */
#include "player/subtitles/SubtitlesModel.h"

#include "player/beacons/StatsLogger.h"

#include <cmath>

namespace player {

namespace {

std::string_view textOf(const std::shared_ptr<const Subtitle>& subtitle)
{
    return subtitle ? std::string_view(subtitle->text) : std::string_view();
}

/// The times of a subtitle that is never current say nothing about its neighbours.
bool isEverCurrent(const Subtitle& subtitle)
{
    return subtitle.startTime < subtitle.endTime;
}

} // namespace

void SubtitlesModel::setTurnedOn(bool turnedOn)
{
    if (std::exchange(_turnedOn, turnedOn) != turnedOn)
        restart();
}

void SubtitlesModel::setSubtitles(std::shared_ptr<const Subtitles> subtitles)
{
    _subtitles = std::move(subtitles);
    _position = 0;
    restart();
}

void SubtitlesModel::setCurrentSubtitle(std::shared_ptr<const Subtitle> subtitle)
{
    const auto previous = std::exchange(_current, std::move(subtitle));
    if (textOf(previous) != textOf(_current))
        dispatchEvent(runtime::Event(SUBTITLE_UPDATE));
}

void SubtitlesModel::updateTime(double time)
{
    if (!showingSubtitles())
        return;
    if (!std::isnan(time))
        _position = locate(time);

    const auto& subtitle = at(_position);
    // The pointer shares ownership of the whole document, so the current subtitle outlives its
    // replacement. A NaN time matches nothing and clears it.
    setCurrentSubtitle(subtitle.isCurrentAt(time) ? std::shared_ptr<const Subtitle>(_subtitles, &subtitle) : nullptr);
}

void SubtitlesModel::restart()
{
    // Keeps the model alive if a listener lets go of it during the dispatch.
    const auto self = runtime::shared(this);
    setCurrentSubtitle(nullptr);
    StatsLogger::userAction("WYVEL_INFO", "SUBS", runtime::Value::record({{"isSubtitled", showingSubtitles()}}));
}

int SubtitlesModel::locate(double time) const
{
    if (at(_position).isCurrentAt(time))
        return _position;
    if (_position < _subtitles->lastSubtitleIndex() && at(_position + 1).isCurrentAt(time))
        return _position + 1;
    return search(time);
}

int SubtitlesModel::search(double time) const
{
    const int last = _subtitles->lastSubtitleIndex();
    // With 11 subtitles over 100 seconds, time 42 gives 4.2 and starts at 4. In a gap the walk
    // ends on the next subtitle, which is not yet current.
    const double estimate = time / _subtitles->duration() * last;
    auto position = static_cast<int>(std::fmin(std::fmax(estimate, 0), last));

    while (position > 0 && (!isEverCurrent(at(position)) || at(position).startTime > time))
        --position;
    while (position < last && (!isEverCurrent(at(position)) || at(position).endTime <= time))
        ++position;
    return position;
}

} // namespace player
