#pragma once

#include "playback/reporting/AbstractReporter.h"

namespace playback {

/// The extra reporter of a news page.
class GrellStatsReporter final : public AbstractReporter {
public:
    void initialise(std::shared_ptr<StatsDataTemplate> templates, std::shared_ptr<StatsData> data) override;

    /// Once until the item completes, even when it is stopped and played again.
    void trackContentStarted() override;
    void trackFullscreen() override;
    void trackMediaComplete() override;
    void trackMediaPlayerLoaded() override;
    void trackPlay() override;
    void trackPlaylistComplete() override;

private:
    void report(std::string_view eventName);

    bool _playlistHasStarted = false;
};

} // namespace playback
