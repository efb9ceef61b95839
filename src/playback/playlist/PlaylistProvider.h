#pragma once

#include "core/EventHandler.h"
#include "playback/playlist/PlaylistProviderEvent.h"

namespace runtime {
class XmlNode;
}

namespace playback {

class PlaylistLoader;

/// Holds one playlist for its whole life, and the position in it. It passes on the loader's
/// `PLAYLIST_LOAD_COMPLETE` and errors; by the time of a successful load the first container is current.
class PlaylistProvider final : public runtime::EventDispatcher {
public:
    explicit PlaylistProvider(std::shared_ptr<PlaylistLoader> loader);

    /// Both may report before they return.
    void loadPlaylist(std::optional<std::string_view> url);
    void parsePlaylist(const runtime::XmlNode& document);

    /// The setters are for a playlist that was not read here.
    const ContainerList& mediaContainers() const { return _mediaContainers; }
    void setMediaContainers(ContainerList containers) { _mediaContainers = std::move(containers); }
    void setCurrentPlaylist(std::shared_ptr<Playlist> playlist) { _currentPlaylist = std::move(playlist); }

    std::shared_ptr<MediaContainer> currentMediaContainer() const { return _currentMediaContainer; }
    /// "programme" when no item is current.
    std::string getCurrentMediaContainerKind() const;
    /// Leaves the position as it is. An index outside the list leaves no container current.
    void setCurrentMediaContainer(std::int32_t index);

    /// Null at the end.
    std::shared_ptr<MediaContainer> nextMediaContainer() const;
    /// At the end the last container stays current, and the playlist is complete.
    void setNextMediaContainer();
    bool playlistComplete() const { return _playlistComplete; }

    std::shared_ptr<MediaContainer> firstProgrammeMediaContainer() const;
    /// These three describe the first programme item.
    std::optional<std::string> groupId() const;
    std::optional<std::string> itemIdentifier() const;
    std::optional<std::string> itemServiceID() const;

    /// Destroys the current container too.
    void destroy();

private:
    void onCreated() override;
    void onMediaContainers(const PlaylistProviderEvent& event);
    void onPlaylist(PlaylistProviderEvent& event);

    std::shared_ptr<MediaContainer> containerAt(std::int32_t index) const;
    std::shared_ptr<Item> firstProgrammeItem() const;

    std::shared_ptr<PlaylistLoader> _loader;
    core::EventHandler _loaderEvents;
    std::shared_ptr<Playlist> _currentPlaylist;
    ContainerList _mediaContainers;
    std::shared_ptr<MediaContainer> _currentMediaContainer;
    std::int32_t _position = 0;
    bool _playlistComplete = false;
};

} // namespace playback
