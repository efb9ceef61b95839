#pragma once

#include "runtime/base/CallbackList.h"
#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Time.h"
#include "runtime/base/Value.h"

#include <map>

namespace runtime {

class MediaResource;
class PictureSource;

/// One fragment has been downloaded. Waiting for the live edge is no part of its download.
class QualityEvent : public Event {
public:
    static constexpr std::string_view QUALITY_UPDATE = "qualityUpdate";

    QualityEvent(double playDuration, double downloadDuration);

    /// Both in seconds.
    double playDuration() const { return _playDuration; }
    double downloadDuration() const { return _downloadDuration; }

private:
    double _playDuration;
    double _downloadDuration;
};

/// Fetches and plays adaptive media, on behalf of an `AdaptivePlayer`. It starts loading when it is opened.
/// Its events come from the loop, never inside a call. Others may listen for `QualityEvent` and
/// `StatusEvent`, handle data messages, and read `info`. Times are in seconds.
class AdaptiveStream : public EventDispatcher {
public:
    /// The code of a status: a fragment is lost. What is buffered plays out, and a media error follows.
    static constexpr std::string_view FRAGMENT_ERROR = "NetStream.Fragment.Error";

    struct Info {
        double bufferLength = 0;
        double videoBufferLength = 0;
        double audioBufferLength = 0;
        double currentFps = 0;
        /// Since the start.
        double droppedFrames = 0;
        double playbackBytesPerSecond = 0;
        double bytesLoaded = 0;
        double bytesTotal = 0;
    };

    virtual Info info() const = 0;

    /// Data messages, such as "onMetaData" and "onFI", arrive when the playhead reaches them.
    using Handler = Callback<const Value&>;
    void addHandler(std::string_view name, const Handler& handler);
    void removeHandler(std::string_view name, const Handler& handler);

    // The rest is for the player and the container.

    /// The resource has its manifest and the time line is known. No fragment has been fetched.
    static constexpr std::string_view LOADED = "loaded";
    /// The buffer has filled: after the first `play`, after every `seek` and after `RAN_DRY`, paused or not.
    static constexpr std::string_view FILLED = "filled";
    static constexpr std::string_view RAN_DRY = "ranDry";
    /// The last sample has been played.
    static constexpr std::string_view ENDED = "ended";
    static constexpr std::string_view SWITCH_BEGUN = "switchBegun";
    static constexpr std::string_view SWITCH_ENDED = "switchEnded";
    static constexpr std::string_view LIVE_STALL = "liveStall";
    static constexpr std::string_view LIVE_RESUME = "liveResume";
    /// A live stream whose source publishes nothing more fails as a lost fragment does, once playback has waited this
    /// long for it at the edge without a pause: twice what the player waits before it ends a stalled stream itself,
    /// which it does not for every stream.
    static constexpr Milliseconds SILENT_SOURCE_LIMIT = 20s;

    struct Settings {
        double volume = 1;
        bool muted = false;
        double bufferTime = 4;
        bool autoSwitch = true;
        int maxAllowedIndex = 0;
        bool throttled = false;
    };

    struct Timeline {
        /// With DVR both are relative to the window. Live without it, the time counts from 0 and the duration is 0.
        double time = 0;
        double duration = 0;
        /// Where the DVR window starts on the stream's own time line; 0 without DVR.
        double dvrOffset = 0;
        /// The stream has DVR and is still live.
        bool recording = false;
    };

    virtual void configure(const Settings& settings) = 0;
    /// The first `play` or `seek` starts the fetching.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(double time) = 0;
    /// Silent, immediate, and legal inside an event.
    virtual void close() = 0;

    virtual Timeline timeline() const = 0;
    /// The rung at the playhead, and the one at the far end of the buffer.
    virtual int currentIndex() const = 0;
    virtual int nextIndex() const = 0;
    virtual std::shared_ptr<PictureSource> pictures() const = 0;

protected:
    void deliverMessage(std::string_view name, const Value& argument);

private:
    std::map<std::string, CallbackList<const Value&>, std::less<>> _handlers;
};

/// Where adaptive streams come from: the network, unless a `Replacement` stands in.
class AdaptiveService {
public:
    static AdaptiveService& current();

    virtual ~AdaptiveService();
    virtual std::shared_ptr<AdaptiveStream> open(std::shared_ptr<MediaResource> resource) = 0;
};

} // namespace runtime
