#pragma once

#include "runtime/base/EventDispatcher.h"

namespace playback {

struct QuelmError;
struct StatsData;
struct StatsDataTemplate;

/// Turns the moments that it cares about into pixels, and ignores the others. It dispatches `StatsEvent`s.
class IReporter : public virtual runtime::EventDispatcher {
public:
    using Operation = void (IReporter::*)();

    /// Comes before anything is tracked, and again whenever the profile changes.
    virtual void initialise(std::shared_ptr<StatsDataTemplate> templates, std::shared_ptr<StatsData> data) = 0;
    virtual void clearTimers() = 0;
    /// Reports that have not arrived are lost, and no event follows.
    virtual void destroy() = 0;

    virtual void trackBufferingCompleteEvent() {}
    virtual void trackBufferingEvent() {}
    virtual void trackContentStarted() {}
    virtual void trackFatalError(const QuelmError&) {}
    virtual void trackFullscreen() {}
    virtual void trackMediaComplete() {}
    virtual void trackMediaPlayerLoaded() {}
    virtual void trackNetConnectionAttempted() {}
    virtual void trackPause() {}
    virtual void trackPlay() {}
    virtual void trackPlaylistComplete() {}
    virtual void trackResume() {}
    virtual void trackSeek() {}
};

} // namespace playback
