#pragma once

#include "core/EventHandler.h"
#include "playback/model/MediationProviderRequestData.h"

namespace playback {

class MediaController;
class MediationEvent;
class MediationProvider;
struct MediaContainer;
struct PlaylistOptions;

/// Selects and validates the next item's media while the current one plays. It writes into the item's container and
/// reports nothing: after a failure the item is simply selected again when its turn comes.
class QueueUpController final : public runtime::Object {
public:
    QueueUpController(std::shared_ptr<MediaContainer> nextContainer, std::shared_ptr<const PlaylistOptions> options,
        MediationProviderRequestData request);

    /// Whether the container can be played as it is.
    bool ready() const { return _ready; }
    /// Abandons an earlier request.
    void mediate();
    void destroy();

private:
    void onSuppliers(const MediationEvent& answer);
    void onCaptions(const MediationEvent& answer);
    void onFailure();

    std::shared_ptr<MediaContainer> _container;
    std::shared_ptr<const PlaylistOptions> _options;
    MediationProviderRequestData _request;
    std::shared_ptr<MediaController> _mediaController;
    std::shared_ptr<MediationProvider> _mediation;
    core::EventHandler _mediationEvents;
    bool _ready = false;
};

} // namespace playback
