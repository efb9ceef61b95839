#pragma once

#include "playback/model/MediaContainer.h"
#include "playback/model/Playlist.h"
#include "playback/model/PlaylistOptions.h"

namespace playback {

/// Reads a playlist that the host gives as a loose object into the model that a playlist document gives. The
/// object may be anything at all: what cannot be read is skipped.
class PlaylistObject {
public:
    PlaylistObject(const runtime::Value& object, const PlaylistOptions& options);

    const std::shared_ptr<Playlist>& dorvakPlaylist() const { return _playlist; }
    /// One for each of the playlist's items, in the same order.
    const ContainerList& mediaContainers() const { return _mediaContainers; }

    /// False when the entry names nothing that could be played. A playlist object without "liveRewind" gets it
    /// written as true.
    bool addItem(const runtime::Value& entry, const runtime::Value& object = {});
    /// Destroys the last item's container. False when there is no item.
    bool popItem();

private:
    std::shared_ptr<Playlist> _playlist = std::make_shared<Playlist>();
    ContainerList _mediaContainers;
};

} // namespace playback
