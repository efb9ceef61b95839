#pragma once

#include "core/EventHandler.h"
#include "playback/reporting/IPageStatsProvider.h"

namespace runtime {
class DisplayObject;
}

namespace playback {

class StatsEvent;
class WyvelReporter;
struct PlaylistOptions;

/// Owns the page-statistics provider and the analytics bridge, which outlive a session when the next one's options
/// allow. The provider's news leaves as events of the player.
class Reporters final : public runtime::Object {
public:
    explicit Reporters(std::weak_ptr<runtime::DisplayObject> player);

    /// Makes, keeps or replaces the two for a new session.
    void configure(const PlaylistOptions& options);

    /// Never null: without a session it reports nothing.
    std::shared_ptr<IPageStatsProvider> pageStats() const { return _pageStats; }
    /// Null unless the options enable it.
    std::shared_ptr<WyvelReporter> analytics() const { return _analytics; }

    void destroy();

private:
    void replacePageStats(const PlaylistOptions& options);
    void configureAnalytics(const PlaylistOptions& options);
    void onReportSent(const StatsEvent& report) const;
    void onReportFailed(const StatsEvent& failure) const;

    std::weak_ptr<runtime::DisplayObject> _player;
    std::shared_ptr<IPageStatsProvider> _pageStats;
    core::EventHandler _pageStatsEvents;
    std::shared_ptr<StatsProfile> _profile;
    bool _pageStatsEnabled = false;
    std::shared_ptr<WyvelReporter> _analytics;
};

} // namespace playback
