/*
 * Implements the page statistics interface with empty bodies, so that a caller can report each
 * moment of playback without asking first whether statistics are on. It holds no state, so its
 * calls may come in any order and any number of times.
 */
#pragma once

#include "playback/reporting/IPageStatsProvider.h"

namespace playback {

/// The provider of a playlist whose page statistics are switched off.
class EmptyStatsProvider final : public IPageStatsProvider {
public:
    void setMediaContainer(std::shared_ptr<MediaContainer>) override {}
    // Null means that nothing is reported, so a caller has to test the profile before changing it.
    std::shared_ptr<StatsProfile> statsProfile() const override { return nullptr; }
    void destroy() override {}

    // No StatsEvent follows from this or the other calls, so nothing may wait for one.
    void reportContentStarted() override {}
    void reportFatalError(const QuelmError&) override {}
    void reportFullscreen() override {}
    void reportMediaBuffering() override {}
    void reportMediaBufferingComplete() override {}
    void reportMediaComplete() override {}
    void reportMediaPlayerLoaded() override {}
    void reportMediaSeeking() override {}
    void reportMediaStopped() override {}
    void reportNetConnectionAttempted() override {}
    void reportPauseRequested() override {}
    void reportPlayAttempted() override {}
    void reportPlaylistComplete() override {}
    void reportResumeRequested() override {}
    void reportSeekRequested() override {}

    void setBytesLoaded(double) override {}
    void newPlaylist(std::shared_ptr<MediaContainer>, std::string_view, std::string_view) override {}
    void reset() override {}
    void updatedProfile() override {}
    void updateMetaData(const StreamMetaData&) override {}
    void updateProgress(double, double) override {}
};

} // namespace playback
