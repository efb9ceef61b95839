#pragma once

#include "playback/model/MediaContainer.h"
#include "playback/model/Playlist.h"
#include "runtime/base/Event.h"

namespace playback {

/// A playlist has been read. The type follows from what the event carries.
class PlaylistProviderEvent final : public runtime::Event {
public:
    /// With `mediaContainers`. Only the provider hears it.
    static constexpr std::string_view MEDIACONTAINERS_LOAD_COMPLETE = "mediaContainersloadComplete";
    /// With `playlist`.
    static constexpr std::string_view PLAYLIST_LOAD_COMPLETE = "playlistloadComplete";

    explicit PlaylistProviderEvent(ContainerList mediaContainers)
        : Event(MEDIACONTAINERS_LOAD_COMPLETE)
        , _mediaContainers(std::move(mediaContainers))
    {
    }

    explicit PlaylistProviderEvent(std::shared_ptr<Playlist> playlist, bool success = true)
        : Event(PLAYLIST_LOAD_COMPLETE)
        , _playlist(std::move(playlist))
        , _success(success)
    {
    }

    const ContainerList& mediaContainers() const { return _mediaContainers; }
    const std::shared_ptr<Playlist>& playlist() const { return _playlist; }
    /// False when there is nothing to play, in which case an error follows.
    bool success() const { return _success; }

private:
    ContainerList _mediaContainers;
    std::shared_ptr<Playlist> _playlist;
    bool _success = true;
};

} // namespace playback
