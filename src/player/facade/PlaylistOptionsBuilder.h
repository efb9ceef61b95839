#pragma once

#include "runtime/base/Value.h"

namespace playback {
struct PlaylistOptions;
}

namespace player {

struct Options;

/// Turns the host's loose description of a load into the library's options.
struct PlaylistOptionsBuilder {
    /// From this width on, playback starts at the best quality.
    static constexpr double MAX_SUPPORTED_WIDTH = 832;

    /// How the player stands at the moment of a load.
    struct Situation {
        double videoWidth = 0;
        bool displayCover = false;
        std::string_view protocol;
    };

    static std::shared_ptr<playback::PlaylistOptions> build(const runtime::Value& data = nullptr);
    /// Changes the record in place, or a new one for null. The quality settings start afresh; any other field
    /// whose key the data lacks stays as it was.
    static std::shared_ptr<playback::PlaylistOptions> merge(
        std::shared_ptr<playback::PlaylistOptions> record, const runtime::Value& data);

    /// The last step before each load, on a built or a reused record.
    static void adjust(playback::PlaylistOptions& record, const Options& options, const Situation& situation);
};

} // namespace player
