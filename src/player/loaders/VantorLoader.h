#pragma once

#include "runtime/display/ImageLoader.h"

namespace player {

/// Loads images and fires beacons. A failure reaches nobody but as one of its own two plain events.
class VantorLoader : public runtime::ImageLoader {
public:
    static constexpr std::string_view ERROR = "VantorLoader_ERROR";
    /// In the place of `ERROR`, for a loader that was made with `SURFACE_IO_ERRORS`.
    static constexpr std::string_view IO_ERROR = "VantorLoader_IO_ERROR";
    static constexpr bool SURFACE_IO_ERRORS = true;

    explicit VantorLoader(bool surfaceIOerrors = false);

    void load(runtime::HttpRequest request) override;
    /// Stops reporting failures until the next load. It neither ends a load nor removes the image.
    void destroy();

private:
    void onIoError(runtime::Event& error);

    const bool _surfaceIOerrors;
};

} // namespace player
