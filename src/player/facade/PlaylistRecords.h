#pragma once

#include "runtime/base/Value.h"

namespace playback {
struct Playlist;
}

namespace player {

struct MediaInfo;
struct Playlist;
struct UIOptions;

/// What the player's views get of a playlist that the library has loaded.
struct PlaylistRecords {
    /// What the host lays over the playlist. An empty text changes nothing.
    struct Overrides {
        std::string holdingImage;
        /// A warning for a playlist that has none.
        std::string guidance;
    };

    /// The source is null after a failed load, and is otherwise changed by the overrides. The look options may be null.
    PlaylistRecords(
        const std::shared_ptr<playback::Playlist>& source, const Overrides& overrides, const UIOptions* uiOptions);

    /// The host can forbid the pausing of live media.
    static void limitPausing(MediaInfo& info, const UIOptions* uiOptions);

    std::shared_ptr<Playlist> playlist;
    std::shared_ptr<MediaInfo> mediaInfo;
    /// {url}
    runtime::Value poster;
};

} // namespace player
