#pragma once

#include "player/context/ComponentRegistry.h"
#include "player/context/IDataStore.h"

namespace playback {
struct MediaData;
struct PlaylistOptions;
struct QuelmError;
struct StreamMetaData;
} // namespace playback

namespace player {

class IControllablePlayer;
struct ChromecastInfo;
struct DisplayInfoVO;
struct ExternalProperties;
struct MediaInfo;
struct Playlist;
struct PlaylistItemInfo;
struct StatsData;
struct TimeData;
struct UIinfo;
struct UIOptions;
struct VantorError;
struct WebcastData;

/// The player's one piece of shared state. Nothing in it keeps a component alive, so mediators and
/// plug-ins hold it strongly, and it stays harmless to use after `destroy`.
class ApplicationContext final : public runtime::Object {
public:
    static constexpr DataKey<bool> AUTO_PLAY{"Vantor.autoPlay"};
    static constexpr RecordKey<ExternalProperties> EXTERNAL_PROPERTIES{{"Vantor.externalProperties"}};
    static constexpr RecordKey<UIOptions> UI_OPTIONS{{"Vantor.uiOptions"}};
    /// {url, effect}, or the empty text.
    static constexpr DataKey<runtime::Value> POSTER_IMAGE{"Vantor.poster"};
    static constexpr RecordKey<DisplayInfoVO> DISPLAY_INFO{{"UI.displayInfo"}};
    static constexpr RecordKey<UIinfo> UI_INFO{{"Vantor.uiinfo"}};
    static constexpr DataKey<bool> UI_ACTIVE{"UI.active"};
    /// One of `PlayerStateConstants`.
    static constexpr DataKey<std::string> PLAYER_STATE{"MediaPlayer.playerState"};
    static constexpr RecordKey<Playlist> PLAYLIST{{"MediaPlayer.playlist"}};
    static constexpr RecordKey<playback::PlaylistOptions> PLAYLIST_OPTIONS{{"MediaPlayer.playlistOptions"}};
    static constexpr RecordKey<PlaylistItemInfo> PLAYLIST_ITEM_INFO{{"MediaPlayer.playlistItemInfo"}};
    static constexpr RecordKey<playback::StreamMetaData> STREAM_META_DATA{{"MediaPlayer.streamMetaData"}};
    static constexpr RecordKey<playback::MediaData> MEDIA_DATA{{"MediaPlayer.mediaData"}};
    static constexpr RecordKey<MediaInfo> MEDIA_INFO{{"MediaPlayer.mediaInfo"}};
    static constexpr RecordKey<TimeData> TIME_DATA{{"MediaPlayer.timeData"}};
    /// Seconds.
    static constexpr DataKey<double> CURRENT_TIME{"MediaPlayer.currentTime"};
    static constexpr RecordKey<playback::QuelmError> PLAYER_ERROR{{"MediaPlayer.playerError"}};
    static constexpr RecordKey<VantorError> VANTOR_ERROR{{"Vantor.Error"}};
    static constexpr RecordKey<StatsData> STATS_DATA{{"MediaPlayer.statsData"}};
    static constexpr RecordKey<WebcastData> WEBCAST_DATA{{"Vantor.WebcastData"}};
    /// The host's own list of loose markers, or null.
    static constexpr DataKey<std::shared_ptr<runtime::List>> MARKERS{"Vantor.markers"};
    /// The host's own list of seconds, or null.
    static constexpr DataKey<std::shared_ptr<runtime::List>> PAUSE_TIMES{"Vantor.PauseTimes"};
    static constexpr RecordKey<ChromecastInfo> CHROMECAST_INFO{{"MediaPlayer.chromecastInfo"}};
    /// A plug-in that the host has asked for has not been answered for yet.
    static constexpr DataKey<bool> LOADING_PLUGINS{"loading_plugins"};
    /// For plug-ins only.
    static constexpr DataKey<runtime::Value> VANTOR_AIR_PLUGIN_DATA{"Vantor.airPluginData"};
    /// {url}, or the empty text.
    static constexpr DataKey<runtime::Value> SUBTITLES_HREF{"Vantor.subtitlesHref"};

    /// The registry names of the controls panel and of the player facade.
    static constexpr std::string_view CONTROL_BAR = "Vantor.controlBar";
    static constexpr std::string_view MEDIA_PLAYER = "Vantor.mediaPlayer";

    ApplicationContext();

    ComponentRegistry& componentRegistry() const { return *_componentRegistry; }
    IDataStore& dataStore() const { return *_dataStore; }
    std::shared_ptr<IComponent> controlBar() const;
    std::shared_ptr<IControllablePlayer> mediaPlayer() const;

    template <class T>
    std::shared_ptr<DataStoreBinding> bindToData(DataKey<T> key, const IDataStore::Observer<T>& callback)
    {
        return _dataStore->bind(key, callback);
    }

    template <class Record>
    std::shared_ptr<DataStoreBinding> bindToData(
        RecordKey<Record> key, const IDataStore::Observer<std::shared_ptr<Record>>& callback)
    {
        return _dataStore->bind(key, callback);
    }

    /// Registers a component that has a name, and then hands it this context.
    void registerComponent(const std::shared_ptr<IComponent>& component);

    template <class... Types>
    std::shared_ptr<RequireResolver> require(const std::array<std::string_view, sizeof...(Types)>& names,
        const ComponentRegistry::Requirer<Types...>& callback)
    {
        return _componentRegistry->require<Types...>(names, callback);
    }

    /// Destroys every registered component, and then the store.
    void destroy();

private:
    const std::shared_ptr<ComponentRegistry> _componentRegistry;
    const std::shared_ptr<IDataStore> _dataStore;
};

} // namespace player
