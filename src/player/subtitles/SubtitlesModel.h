#pragma once

#include "player/subtitles/Subtitles.h"
#include "runtime/base/EventDispatcher.h"

namespace player {

/// Holds one document's subtitles and picks the one for the time. While time runs on that takes a
/// comparison or two, and after a jump a short walk from an estimate.
class SubtitlesModel final : public runtime::EventDispatcher {
public:
    /// A plain event: the current subtitle has another text, or has come or gone.
    static constexpr std::string_view SUBTITLE_UPDATE = "SubtitlesModel_SUBTITLE_UPDATE";

    /// Both setters report usage, and leave no subtitle current until the next `updateTime`.
    bool turnedOn() const { return _turnedOn; }
    void setTurnedOn(bool turnedOn);
    const std::shared_ptr<const Subtitles>& subtitles() const { return _subtitles; }
    void setSubtitles(std::shared_ptr<const Subtitles> subtitles);

    const std::shared_ptr<const Subtitle>& currentSubtitle() const { return _current; }
    void setCurrentSubtitle(std::shared_ptr<const Subtitle> subtitle);
    bool showingSubtitles() const { return _turnedOn && _subtitles && _subtitles->duration() > 0; }

    /// Display time, in seconds.
    void updateTime(double time);

private:
    void restart();
    const Subtitle& at(int position) const { return _subtitles->subtitleObjects[position]; }
    int locate(double time) const;
    int search(double time) const;

    std::shared_ptr<const Subtitles> _subtitles;
    std::shared_ptr<const Subtitle> _current;
    int _position = 0;
    bool _turnedOn = false;
};

} // namespace player
