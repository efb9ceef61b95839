#pragma once

#include "playback/base/components/IMediaPlaybackComponent.h"

namespace playback {

struct MediaContainer;

struct MediaPlaybackComponentFactory {
    /// Chooses by the transfer format of the container's current connection alone. Null when there is no such
    /// connection.
    static std::shared_ptr<IMediaPlaybackComponent> createMediaPlaybackComponent(const MediaContainer* mediaContainer,
        double x, double y, double width, double height, const std::shared_ptr<runtime::Container>& videoHolder,
        std::shared_ptr<const PlaylistOptions> options, std::string_view throttlingState);
};

} // namespace playback
