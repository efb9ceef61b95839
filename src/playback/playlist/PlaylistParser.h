#pragma once

#include "playback/model/MediaContainer.h"
#include "playback/model/Playlist.h"
#include "playback/model/PlaylistOptions.h"
#include "playback/playlist/MediaParser.h"

namespace playback {

struct PlaylistParserResult {
    std::shared_ptr<Playlist> playlist;
    /// One for each of the playlist's items, in the same order.
    ContainerList mediaContainers;
};

/// Reads a playlist document, leaving out the kinds of item that the options suppress and the alternate versions
/// that lose to a default one. It accepts any document: `PlaylistLoader` judges the result.
class PlaylistParser {
public:
    PlaylistParser(std::shared_ptr<IMediaParser> mediaParser, std::shared_ptr<const PlaylistOptions> options);

    PlaylistParserResult parsePlaylist(const runtime::XmlNode& document) const;

private:
    std::shared_ptr<IMediaParser> _mediaParser;
    std::shared_ptr<const PlaylistOptions> _options;
};

} // namespace playback
