#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Timeout.h"
#include "runtime/media/adaptive/AdaptiveStream.h"
#include "runtime/media/adaptive/MediaError.h"

#include <deque>

namespace runtime {

class MediaElement;

/// A notification of an `AdaptivePlayer`. The new state is read from the player.
class AdaptivePlayerEvent : public Event {
public:
    static constexpr std::string_view STATE_CHANGE = "stateChange";
    static constexpr std::string_view PLAY_STATE_CHANGE = "playStateChange";
    static constexpr std::string_view BUFFERING_CHANGE = "bufferingChange";
    static constexpr std::string_view SEEKING_CHANGE = "seekingChange";
    /// A switch begins when another rung enters the buffer, and ends when the playhead gets there. A further
    /// one can begin before that.
    static constexpr std::string_view SWITCHING_CHANGE = "switchingChange";
    /// For every write, changed or not.
    static constexpr std::string_view VOLUME_CHANGE = "volumeChange";
    static constexpr std::string_view MUTED_CHANGE = "mutedChange";
    /// The end of the time line.
    static constexpr std::string_view COMPLETE = "complete";
    /// Playback has run dry because the source publishes nothing new; and it publishes again.
    static constexpr std::string_view LIVE_STALL = "liveStall";
    static constexpr std::string_view LIVE_RESUME = "liveResume";

    using Event::Event;
};

/// Plays one `MediaElement` at a time, and tells of it by `AdaptivePlayerEvent` and `MediaErrorEvent`.
///
/// Operations act at once. Their notifications come in order on a later turn, and each reading changes
/// just before the notification that announces it. With "+" for begun and "-" for ended:
///
///     setMedia        state Loading, state Ready
///     first play      play state Playing, buffering+, state Buffering ... buffering-, state Playing
///     running dry     buffering+, state Buffering ... buffering-, state Playing
///     pause, play     play state Paused, state Paused; play state Playing, state Playing
///     seek, playing   seeking+, buffering+, state Buffering ... seeking-, buffering-, state Playing
///     seek, otherwise seeking+ ... seeking-
///     the end         complete, play state Stopped, state Ready
///     a failure       state Error, media error
///
/// A seek made during a seek joins it. A listener may call anything, `setMedia` included. Times are in seconds.
class AdaptivePlayer final : public EventDispatcher {
public:
    enum class State { Uninitialized, Loading, Ready, Buffering, Playing, Paused, Error };
    enum class PlayState { Stopped, Playing, Paused };

    ~AdaptivePlayer() override;

    const std::shared_ptr<MediaElement>& media() const { return _media; }
    /// Silently closes what was playing, and drops its pending notifications. Null is allowed.
    void setMedia(std::shared_ptr<MediaElement> media);

    /// All three are off at first. A loop starts again without notifying the end.
    void setAutoPlay(bool autoPlay) { _autoPlay = autoPlay; }
    void setAutoRewind(bool autoRewind) { _autoRewind = autoRewind; }
    void setLoop(bool loop) { _loop = loop; }
    bool loop() const { return _loop; }

    /// From 0 to 1.
    double volume() const { return _settings.volume; }
    void setVolume(double volume);
    bool muted() const { return _settings.muted; }
    void setMuted(bool muted);
    /// How much must be buffered before playback starts or goes on. Raising it never stalls playback.
    double bufferTime() const { return _settings.bufferTime; }
    void setBufferTime(double bufferTime);
    bool autoSwitch() const { return _settings.autoSwitch; }
    void setAutoSwitch(bool autoSwitch);
    /// The top rung at first. Setting an index that is no rung throws `std::out_of_range`.
    int maxAllowedIndex() const { return _settings.maxAllowedIndex; }
    void setMaxAllowedIndex(int index);
    /// The app's timers run rarely, so the player reads further ahead.
    void notifyThrottled();

    /// Each does nothing when its test fails. After the end, `play` starts again unless there was a seek.
    void play();
    void pause();
    void seek(double time);
    bool canPlay() const;
    bool canPause() const { return canPlay(); }
    /// False for a live stream without DVR.
    bool canSeek() const;
    bool canSeekTo(double time) const;

    State state() const { return _state; }
    PlayState playState() const { return _playState; }
    /// These two tell the play state, so they hold while buffering too.
    bool playing() const { return _playState == PlayState::Playing; }
    bool paused() const { return _playState == PlayState::Paused; }
    bool buffering() const { return _buffering; }
    bool seeking() const { return _seeking; }
    bool switching() const { return _switching; }

    /// See `AdaptiveStream::Timeline`. From the call of `seek` on, the time is its target.
    double currentTime() const { return timeline().time; }
    double duration() const { return timeline().duration; }
    double dvrTimeOffset() const { return timeline().dvrOffset; }
    bool isDvrRecording() const { return timeline().recording; }

    /// The total is an estimate until the last fragment has come.
    double bytesLoaded() const;
    double bytesTotal() const;
    int mediaWidth() const;
    int mediaHeight() const;
    bool isMultiBitrate() const;
    /// The rung at the playhead.
    int currentIndex() const;

private:
    using Notice = std::function<void()>;

    void listenToStream();
    void onLoaded();
    void onFilled();
    void onRanDry();
    void onEnded();
    void onFailed(const MediaErrorEvent& failure);
    void onSwitchBegun();
    void onSwitchEnded();
    void onLiveStall();
    void onLiveResume();

    void reposition(double time);
    void configureStream();
    AdaptiveStream::Timeline timeline() const;

    /// A notice dispatches one event at most, so that a listener's `setMedia` stops all that follows.
    void queue(Notice notice);
    void queueEvent(std::string_view type);
    template <class T>
    void queueChange(T& reading, T value, std::string_view type);
    void queueBuffering();
    void queueState();
    template <class T>
    void announce(T& reading, T value, std::string_view type);
    void deliver();
    State derivedState() const;

    std::shared_ptr<MediaElement> _media;
    std::shared_ptr<AdaptiveStream> _stream;
    AdaptiveStream::Settings _settings;
    bool _autoPlay = false;
    bool _autoRewind = false;
    bool _loop = false;

    /// How things are, which can be ahead of what has been announced.
    struct Facts {
        bool loaded = false;
        bool failed = false;
        bool running = false;
        bool filled = false;
        bool seeking = false;
        bool atEnd = false;
    } _facts;

    State _state = State::Uninitialized;
    PlayState _playState = PlayState::Stopped;
    bool _buffering = false;
    bool _seeking = false;
    bool _switching = false;

    std::deque<Notice> _notices;
    Timeout _delivery;
};

} // namespace runtime
