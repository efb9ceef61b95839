/*
 * Runs one media selection ahead of time and records the outcome in a shared container and a ready
 * flag. Each request gets a new provider, and its answers come back through three handlers.
 */
#include "playback/base/QueueUpController.h"

#include "playback/base/components/MediaController.h"
#include "playback/base/session/ItemPreparation.h"
#include "playback/errors/InternalErrorEvent.h"
#include "playback/mediation/MediationProvider.h"
#include "runtime/base/Log.h"
#include "runtime/base/Time.h"

namespace playback {

QueueUpController::QueueUpController(std::shared_ptr<MediaContainer> nextContainer,
    std::shared_ptr<const PlaylistOptions> options, MediationProviderRequestData request)
    : _container(std::move(nextContainer))
    , _options(std::move(options))
    , _request(std::move(request))
    , _mediaController(runtime::make<MediaController>())
{
}

void QueueUpController::mediate()
{
    destroy();
    // An earlier answer must not vouch for the new request.
    _ready = false;

    _mediation = makeMediationProvider(*_options);
    _mediationEvents = core::EventHandler(_mediation);
    _mediationEvents.add(MediationEvent::SUCCESS, {this, &QueueUpController::onSuppliers});
    _mediationEvents.add(InternalErrorEvent::ERROR, {this, &QueueUpController::onFailure});
    _mediationEvents.add(MediationEvent::CAPTIONS_SUCCESS, {this, &QueueUpController::onCaptions});
    // Sent last, so that an answer arriving before this call returns still finds its listeners.
    _mediation->requestMediation(_request);
}

void QueueUpController::destroy()
{
    // The listeners go first, so an abandoned provider can no longer write into the container.
    _mediationEvents.removeAllListeners();
    runtime::release(_mediation);
}

void QueueUpController::onSuppliers(const MediationEvent& answer)
{
    takeSuppliers(*_container, answer.suppliers());
    _container->mediatedTime = runtime::uptimeMs();
    _ready = validateMedia(_container, *_mediaController, _options);
    // An empty supplier list is not traced.
    if (!_ready && !answer.suppliers().empty())
        runtime::trace("onMediaValidationError in queue up controller");
}

void QueueUpController::onCaptions(const MediationEvent& answer)
{
    _container->captionsURL = answer.text();
}

void QueueUpController::onFailure()
{
    // No uptime reading is negative, so -1 cannot be mistaken for a time of selection.
    _container->mediatedTime = -1;
}

} // namespace playback
