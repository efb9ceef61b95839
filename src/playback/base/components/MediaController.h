#pragma once

#include "playback/base/components/IMediaPlaybackComponent.h"

namespace playback {

class IValidationProfile;
struct MediaContainer;

/// Answers the two questions that are asked of each item, in this order: how to validate it, and what plays the
/// connection that was then chosen.
class MediaController final : public runtime::EventDispatcher {
public:
    /// The state text of the runtime's last throttle notice, for the components that are made from now on.
    std::string throttlingState;

    /// Keeps both arguments until the next call. The options may be null.
    std::shared_ptr<IValidationProfile> createValidationProfile(
        std::shared_ptr<const MediaContainer> mediaContainer, std::shared_ptr<const PlaylistOptions> options);
    /// For the container that was last given a profile. Null while that has no current connection.
    std::shared_ptr<IMediaPlaybackComponent> createMediaPlaybackComponent(
        double x, double y, double width, double height, const std::shared_ptr<runtime::Container>& videoHolder) const;

    /// Lets go of the container and the options, and leaves them intact.
    void destroy();

private:
    std::shared_ptr<const MediaContainer> _mediaContainer;
    std::shared_ptr<const PlaylistOptions> _options;
};

} // namespace playback
