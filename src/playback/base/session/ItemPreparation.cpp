/*
 * Builds the mediation provider and turns an answer of media selection into a container that is
 * ready to play. takeSuppliers fills in the suppliers, and validateMedia then tests them.
 */
#include "playback/base/session/ItemPreparation.h"

#include "playback/base/components/MediaController.h"
#include "playback/mediation/MediationProvider.h"
#include "playback/model/MediaContainerUtils.h"
#include "playback/model/PlaylistOptions.h"
#include "playback/validation/ValidatedMediaContainerProvider.h"

namespace playback {

std::shared_ptr<MediationProvider> makeMediationProvider(const PlaylistOptions& options)
{
    const auto parser = runtime::make<MediaParser>();
    parser->setProtocol(options.protocol);
    return runtime::make<MediationProvider>(MediationProfile{options.mediationUrl, options.samlMediationUrl, parser});
}

void takeSuppliers(MediaContainer& container, SupplierList suppliers)
{
    // The suppliers must be in the container first, because the next call works on the container's
    // own data.
    container.supplierData = std::move(suppliers);
    MediaContainerUtils::populateSupplierConnectionsWithItemData(container);
}

bool validateMedia(const std::shared_ptr<MediaContainer>& container, MediaController& controller,
    std::shared_ptr<const PlaylistOptions> options)
{
    if (!MediaContainerUtils::hasSupplierData(container))
        return false;

    const auto provider = runtime::make<ValidatedMediaContainerProvider>(
        controller.createValidationProfile(container, std::move(options)));
    // Stays false unless the success event arrives before validate returns. The listener writes to
    // this local by reference, so the validation has to be synchronous; an answer that came later
    // would not be counted.
    bool valid = false;
    const runtime::ListenerHandle onSuccess([&valid] { valid = true; });
    provider->addEventListener(MediaValidationEvent::MEDIA_VALIDATION_SUCCESS, onSuccess);
    provider->validate(*container);
    return valid;
}

} // namespace playback
