#pragma once

#include "playback/controllers/MediaData.h"
#include "playback/controllers/StreamMetaData.h"
#include "playback/errors/QuelmError.h"
#include "playback/model/ItemInfo.h"
#include "playback/model/Playlist.h"
#include "runtime/base/Event.h"

// What an `IMediaPlayer` tells the application.

namespace playback {

/// An event that carries one thing, or null. Copies share what it carries.
template <class Data>
class DorvakBaseDataEvent : public runtime::Event {
public:
    explicit DorvakBaseDataEvent(std::string_view type, Data data = nullptr,
        runtime::Bubbles bubbles = runtime::Bubbles::No, runtime::Cancelable cancelable = runtime::Cancelable::No)
        : Event(type, bubbles, cancelable)
        , _data(std::move(data))
    {
    }

    const Data& data() const { return _data; }

private:
    Data _data;
};

class DorvakBaseMediaEvent final : public DorvakBaseDataEvent<runtime::Value> {
public:
    /// An item has played to its end.
    static constexpr std::string_view MEDIA_COMPLETE = "onMediaComplete";
    static constexpr std::string_view MEDIA_NOT_LIVE = "onNotLivePoint";
    static constexpr std::string_view MEDIA_PAUSE = "onMediaPaused";
    static constexpr std::string_view MEDIA_RESUMED = "onMediaResumed";
    static constexpr std::string_view MEDIA_SEEK_COMPLETE = "onMediaSeekComplete";
    static constexpr std::string_view MEDIA_SEEK_FAILED = "onMediaSeekFailed";
    /// Carries the target in seconds.
    static constexpr std::string_view MEDIA_SEEK_STARTED = "onMediaSeekStarted";
    static constexpr std::string_view MEDIA_SNAPPED_TO_LIVE = "onLivePoint";
    /// Carries a record whose `resumeTime` is the position in seconds, or NaN. It comes again after a fail-over.
    static constexpr std::string_view MEDIA_STARTED = "onMediaStarted";
    /// Carries true when `stop` reports it and false when the stream does. One stop may bring both.
    static constexpr std::string_view MEDIA_STOPPED = "onMediaStopped";
    /// Carries a record of stream statistics.
    static constexpr std::string_view MEDIA_INFO = "onMediaInfo";
    static constexpr std::string_view MEDIA_LIVE_STALL = "onLiveStall";
    static constexpr std::string_view MEDIA_LIVE_RESUME = "onLiveResume";

    using DorvakBaseDataEvent::DorvakBaseDataEvent;
};

class DorvakBaseMetaDataEvent final : public DorvakBaseDataEvent<std::shared_ptr<StreamMetaData>> {
public:
    static constexpr std::string_view META_DATA = "onMetaData";
    /// An item's first connection has been asked for. Carries what media selection said of it.
    static constexpr std::string_view ATTEMPTING_PLAY = "onAttemptingPlay";

    using DorvakBaseDataEvent::DorvakBaseDataEvent;
};

class DorvakBaseProgressEvent final : public DorvakBaseDataEvent<std::shared_ptr<MediaData>> {
public:
    static constexpr std::string_view PROGRESS = "onProgress";

    using DorvakBaseDataEvent::DorvakBaseDataEvent;
};

class DorvakBaseProgressiveDownloadEvent final : public DorvakBaseDataEvent<std::shared_ptr<MediaData>> {
public:
    /// Reserved: nothing sends it.
    static constexpr std::string_view PROGRESSIVE_DOWNLOAD = "onProgressiveDownload";
    /// The whole file has arrived. Carries nothing.
    static constexpr std::string_view PROGRESSIVE_DOWNLOAD_COMPLETE = "onProgressiveDownloadComplete";

    using DorvakBaseDataEvent::DorvakBaseDataEvent;
};

class DorvakBaseVolumeEvent final : public runtime::Event {
public:
    static constexpr std::string_view VOLUME_CHANGE = "onVolumeChange";

    DorvakBaseVolumeEvent(std::string_view type, double volume, runtime::Bubbles bubbles = runtime::Bubbles::No,
        runtime::Cancelable cancelable = runtime::Cancelable::No)
        : Event(type, bubbles, cancelable)
        , _volume(volume)
    {
    }

    /// From 0 to 1.
    double volume() const { return _volume; }

private:
    double _volume;
};

/// The player has begun to wait, for whatever reason.
class DorvakBaseBufferingStartEvent final : public runtime::Event {
public:
    static constexpr std::string_view BUFFERING_STARTED = "onBufferingStarted";

    using Event::Event;
};

/// The player waits for nothing. It may come without a start before it.
class DorvakBaseBufferingCompleteEvent final : public runtime::Event {
public:
    static constexpr std::string_view BUFFERING_COMPLETE = "onBufferingComplete";

    using Event::Event;
};

class DorvakBaseErrorEvent final : public DorvakBaseDataEvent<std::shared_ptr<QuelmError>> {
public:
    static constexpr std::string_view ERROR = "onError";

    explicit DorvakBaseErrorEvent(std::shared_ptr<QuelmError> data, runtime::Bubbles bubbles = runtime::Bubbles::No,
        runtime::Cancelable cancelable = runtime::Cancelable::No)
        : DorvakBaseDataEvent(ERROR, std::move(data), bubbles, cancelable)
    {
    }

    std::string toString() const { return "DorvakBaseErrorEvent.data :\n" + data()->toString(); }
};

class DorvakBaseNetworkStatusEvent final : public runtime::Event {
public:
    /// The network is back after a loss.
    static constexpr std::string_view NETWORK_UP = "onNetworkUp";
    /// Reserved: nothing sends it.
    static constexpr std::string_view BANDWIDTH_RECOVERY = "onBandwidthRecovery";

    using Event::Event;
};

class DorvakBasePlaylistEvent final : public DorvakBaseDataEvent<std::shared_ptr<Playlist>> {
public:
    /// Carries the playlist, even one with nothing to play. It also comes, with null, before each playlist error.
    static constexpr std::string_view PLAYLIST_LOADED = "onPlaylistLoaded";
    /// The last item has ended well. Carries nothing.
    static constexpr std::string_view PLAYLIST_COMPLETE = "onPlaylistComplete";

    using DorvakBaseDataEvent::DorvakBaseDataEvent;

    /// That of the first programme item of a playlist that can be played; otherwise empty.
    std::string mediatorIdentifier;
};

class DorvakBaseStatsEvent final : public DorvakBaseDataEvent<runtime::Value> {
public:
    /// Carries the URL of a page-statistics report.
    static constexpr std::string_view REPORT_SENT = "onReportSent";

    using DorvakBaseDataEvent::DorvakBaseDataEvent;
};

class DorvakBasePlaylistItemEvent final : public DorvakBaseDataEvent<std::shared_ptr<ItemInfo>> {
public:
    /// Comes before each `MEDIA_STARTED`. The record is the same one for a whole session, filled anew.
    static constexpr std::string_view CURRENT_ITEM_INFO = "currentItemInfo";

    using DorvakBaseDataEvent::DorvakBaseDataEvent;
};

} // namespace playback
