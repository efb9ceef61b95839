#pragma once

#include "playback/controllers/MediaData.h"
#include "playback/controllers/StreamMetaData.h"
#include "runtime/base/Event.h"

namespace runtime {
class MediaStream;
}

namespace playback {

/// The stream that a controller plays, for the video surface and the network controller.
struct ConnectionData {
    std::shared_ptr<runtime::MediaStream> netStream;
};

/// A change in a playback controller. It carries nothing unless its type says so, and copies share what it carries.
class PlaybackControllerEvent final : public runtime::Event {
public:
    static constexpr std::string_view BUFFER_EMPTY = "PlaybackControllerEvent.bufferEmpty";
    static constexpr std::string_view BUFFER_FULL = "PlaybackControllerEvent.bufferFull";
    static constexpr std::string_view BYTES_LOADED_COMPLETE = "PlaybackControllerEvent.bytesLoadedComplete";
    static constexpr std::string_view CONNECT_ATTEMPT = "PlaybackControllerEvent.connectionAttempted";
    /// Carries `ConnectionData` from the controllers that play a `MediaStream`.
    static constexpr std::string_view CONNECT_SUCCESS = "PlaybackControllerEvent.connect_success";
    static constexpr std::string_view MEDIA_COMPLETE = "PlaybackControllerEvent.mediaComplete";
    static constexpr std::string_view MEDIA_STARTED = "PlaybackControllerEvent.mediaStarted";
    /// Carries `StreamMetaData`.
    static constexpr std::string_view META_DATA = "PlaybackControllerEvent.metaData";
    /// Carries whether the sound is muted.
    static constexpr std::string_view MUTE_CHANGE = "PlaybackControllerEvent.muteChange";
    static constexpr std::string_view NOT_LIVE = "PlaybackControllerEvent.notLive";
    static constexpr std::string_view PAUSED = "PlaybackControllerEvent.paused";
    /// Carries `MediaData`: the same record each time, filled anew.
    static constexpr std::string_view PROGRESS_EVENT = "PlaybackControllerEvent.progressEvent";
    static constexpr std::string_view RESUMED = "PlaybackControllerEvent.resumed";
    /// A seek starts. Carries its target in seconds.
    static constexpr std::string_view SEEK = "PlaybackControllerEvent.seek";
    static constexpr std::string_view SEEK_FAILED = "PlaybackControllerEvent.seekFailed";
    /// A seek has finished.
    static constexpr std::string_view SEEK_NOTIFY = "PlaybackControllerEvent.seekNotify";
    static constexpr std::string_view SNAPPED_TO_LIVE = "PlaybackControllerEvent.snappedToLive";
    static constexpr std::string_view STOPPED = "PlaybackControllerEvent.stopped";
    static constexpr std::string_view SWITCHING = "PlaybackControllerEvent.switching";
    /// Over adaptive HTTP it carries the `StreamMetaData` of the new bitrate.
    static constexpr std::string_view SWITCH_COMPLETE = "PlaybackControllerEvent.switchComplete";
    static constexpr std::string_view SWITCH_FAILED = "PlaybackControllerEvent.switchFailed";
    /// Over adaptive HTTP it carries the volume.
    static constexpr std::string_view VOLUME_CHANGE = "PlaybackControllerEvent.volumeChange";
    /// The picture has changed while paused.
    static constexpr std::string_view FORCE_REDRAW_REQUEST = "PlaybackControllerEvent.forceRedraw";
    /// Carries a record of stream statistics, which reaches the host as it is.
    static constexpr std::string_view INFO = "PlaybackControllerEvent.info";
    static constexpr std::string_view LIVE_STALL = "PlaybackControllerEvent.liveStall";
    static constexpr std::string_view LIVE_RESUME = "PlaybackControllerEvent.liveResume";

    /// Reserved: no controller sends these.
    static constexpr std::string_view CONNECT_FAIL = "PlaybackControllerEvent.connect_fail";
    static constexpr std::string_view TIME_CODE = "PlaybackControllerEvent.timeCode";
    static constexpr std::string_view CONVIVA_PROCEED = "PlaybackControllerEvent.convivaProceed";

    explicit PlaybackControllerEvent(std::string_view type, runtime::Value data = nullptr)
        : Event(type)
        , _data(std::move(data))
    {
    }

    PlaybackControllerEvent(std::string_view type, ConnectionData connectionData)
        : Event(type)
        , _connectionData(std::move(connectionData))
    {
    }

    /// What it carries, in the form in which that leaves the library; null for `ConnectionData`, which never does.
    const runtime::Value& data() const { return _data; }

    /// Each is null, or empty, when the event carries something else.
    std::shared_ptr<MediaData> mediaData() const { return _data.asRecord<MediaData>(); }
    std::shared_ptr<StreamMetaData> metaData() const { return _data.asRecord<StreamMetaData>(); }
    const std::optional<ConnectionData>& connectionData() const { return _connectionData; }

private:
    runtime::Value _data = nullptr;
    std::optional<ConnectionData> _connectionData;
};

} // namespace playback
