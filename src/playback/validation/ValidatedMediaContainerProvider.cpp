/*
 * Runs the profile's steps over one container, clears out emptied suppliers between them, and
 * reports the outcome as a single event once the run has ended.
 */
#include "playback/validation/ValidatedMediaContainerProvider.h"

namespace playback {

namespace {

void removeSupplierDataWithNoConnections(SupplierList& suppliers)
{
    std::erase_if(suppliers, [](const auto& supplier) { return supplier->supplierConnections.empty(); });
}

} // namespace

ValidatedMediaContainerProvider::ValidatedMediaContainerProvider(std::shared_ptr<IValidationProfile> profile)
    : _profile(std::move(profile))
{
}

void ValidatedMediaContainerProvider::validate(MediaContainer& container)
{
    dispatchEvent(MediaValidationEvent(runProfile(container) ? MediaValidationEvent::MEDIA_VALIDATION_SUCCESS
                                                             : MediaValidationEvent::MEDIA_VALIDATION_ERROR));
}

bool ValidatedMediaContainerProvider::runProfile(MediaContainer& container) const
{
    for (const auto& validator : _profile->mediaValidators()) {
        validator->validate(container);
        // Done after each step rather than once at the end, so that no later step meets a supplier
        // without connections. When no supplier is left, the remaining steps are skipped.
        removeSupplierDataWithNoConnections(container.supplierData);
        if (container.supplierData.empty())
            return false;
    }
    return true;
}

} // namespace playback
