/*
 * Declares the provider that stands between the player and the reporters. It owns the reporters
 * and shares one record with them, so a setter called here is visible to them at once without
 * being passed on. Two flags steer what is sent: one blocks reports while there is no valid
 * container, the other holds back the content-started report until progress arrives.
 */
#pragma once

#include "playback/reporting/IPageStatsProvider.h"
#include "playback/reporting/IReporter.h"
#include "playback/reporting/UniqueTime.h"

namespace playback {

/// Keeps the statistics record up to date, and passes each reportable moment on to the reporters of its profile.
class StatsProvider final : public IPageStatsProvider {
public:
    explicit StatsProvider(std::shared_ptr<StatsProfile> profile);

    void setMediaContainer(std::shared_ptr<MediaContainer> container) override;
    std::shared_ptr<StatsProfile> statsProfile() const override { return _profile; }
    void destroy() override;

    void reportContentStarted() override;
    void reportFatalError(const QuelmError& error) override;
    void reportFullscreen() override;
    void reportMediaBuffering() override;
    void reportMediaBufferingComplete() override;
    void reportMediaComplete() override;
    void reportMediaPlayerLoaded() override;
    void reportMediaSeeking() override;
    void reportMediaStopped() override;
    void reportNetConnectionAttempted() override;
    void reportPauseRequested() override;
    void reportPlayAttempted() override;
    void reportPlaylistComplete() override;
    void reportResumeRequested() override;
    void reportSeekRequested() override;

    void setBytesLoaded(double bytes) override;
    void newPlaylist(
        std::shared_ptr<MediaContainer> container, std::string_view groupId, std::string_view sessionId) override;
    void reset() override;
    void updatedProfile() override;
    void updateMetaData(const StreamMetaData& metaData) override;
    void updateProgress(double positionS, double offsetS) override;

private:
    void onCreated() override;
    void addReporter(std::shared_ptr<IReporter> reporter);
    void copyProfile();
    void copyConnection();
    void setTimestamp();
    /// Only while the container is valid.
    void report(IReporter::Operation operation);
    template <class Operation>
    void forEachReporter(Operation operation);

    std::shared_ptr<StatsProfile> _profile;
    // Created once and handed to each reporter by updatedProfile(), so it must be changed in place
    // and not replaced.
    std::shared_ptr<StatsData> _data;
    // Filled in onCreated() and emptied by destroy().
    std::vector<std::shared_ptr<IReporter>> _reporters;
    /// The last one that was not null.
    std::shared_ptr<MediaContainer> _container;
    // False after a null container, until a container is set or reset() is called. It says nothing
    // about whether _container is set.
    bool _isContainerValid = true;
    UniqueTime _uniqueTime;
    // Uptime in milliseconds; the timestamps in the record are counted from it.
    double _contentStartMs = 0;
    // Set by reportContentStarted() and cleared by the next progress update. While it is set,
    // pauses are not reported.
    bool _isContentStartPending = false;
};

} // namespace playback
