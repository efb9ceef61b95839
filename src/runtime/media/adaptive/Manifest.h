#pragma once

#include "runtime/base/Value.h"
#include "runtime/media/adaptive/MediaResource.h"

namespace runtime {

/// An F4M manifest. All of its URLs are absolute.
struct Manifest {
    struct Rung {
        StreamItem item;
        /// The manifest that describes this rung. While `url` is empty, that one has yet to be read.
        std::string manifestUrl;
        /// What the URLs of the fragments are made from.
        std::string url;
        /// The bootstrap is either linked or inline.
        std::string bootstrapUrl;
        std::string bootstrapBytes;
        /// The argument of "onMetaData"; absent when the manifest carries none.
        Value metadata;
    };

    /// In seconds; 0 when it is not given.
    double duration = 0;
    /// How many seconds a live stream can be rewound: nothing without DVR, 0 for all that the server has.
    std::optional<double> dvrWindow;
    /// In ascending order of bitrate, and never empty.
    std::vector<Rung> rungs;

    /// `url` is where the text came from. Throws `MalformedData`, also when there is nothing to play.
    static Manifest parse(std::string_view text, std::string_view url);

    /// Completes a rung of a multi-level manifest from the manifest that it links to. Throws `MalformedData`.
    void complete(Rung& rung, const Manifest& linked);
};

} // namespace runtime
