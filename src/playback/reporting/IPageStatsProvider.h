#pragma once

#include "runtime/base/EventDispatcher.h"

namespace playback {

struct MediaContainer;
struct QuelmError;
struct StatsProfile;
struct StreamMetaData;

/// Hears of every moment of playback and turns it into page-statistics pixels. It dispatches `StatsEvent`s,
/// also from inside these calls, and a listener may destroy it from there.
class IPageStatsProvider : public virtual runtime::EventDispatcher {
public:
    /// Null silences everything but errors, until the next container or `reset`.
    virtual void setMediaContainer(std::shared_ptr<MediaContainer> container) = 0;
    /// Null when nothing is reported. Call `updatedProfile` after changing it.
    virtual std::shared_ptr<StatsProfile> statsProfile() const = 0;
    /// Also destroys the last container that it was given.
    virtual void destroy() = 0;

    /// The report goes out with the next `updateProgress`.
    virtual void reportContentStarted() = 0;
    /// Only a critical error is reported.
    virtual void reportFatalError(const QuelmError& error) = 0;
    virtual void reportFullscreen() = 0;
    virtual void reportMediaBuffering() = 0;
    virtual void reportMediaBufferingComplete() = 0;
    virtual void reportMediaComplete() = 0;
    virtual void reportMediaPlayerLoaded() = 0;
    /// A seek starts.
    virtual void reportMediaSeeking() = 0;
    virtual void reportMediaStopped() = 0;
    virtual void reportNetConnectionAttempted() = 0;
    virtual void reportPauseRequested() = 0;
    virtual void reportPlayAttempted() = 0;
    virtual void reportPlaylistComplete() = 0;
    virtual void reportResumeRequested() = 0;
    /// A seek has completed or failed.
    virtual void reportSeekRequested() = 0;

    virtual void setBytesLoaded(double bytes) = 0;
    virtual void newPlaylist(
        std::shared_ptr<MediaContainer> container, std::string_view groupId, std::string_view sessionId) = 0;
    /// Stops the heartbeat. The counters carry on.
    virtual void reset() = 0;
    virtual void updatedProfile() = 0;
    virtual void updateMetaData(const StreamMetaData& metaData) = 0;
    /// The offset is the distance from the live point or the end.
    virtual void updateProgress(double positionS, double offsetS) = 0;
};

} // namespace playback
