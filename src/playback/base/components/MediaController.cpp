/*
 * Picks the validation rules for an item, then makes the component that plays it. The first call
 * stores the container and the options and the second reads them back, so the order matters:
 * without a profile call before it, or after `destroy`, the component comes out null. The
 * throttling state is read at the moment a component is made.
 */
#include "playback/base/components/MediaController.h"

#include "core/Utils.h"
#include "playback/base/components/MediaPlaybackComponentFactory.h"
#include "playback/model/MediaFormats.h"
#include "playback/model/PlaylistOptions.h"
#include "playback/validation/ValidationProfiles.h"

namespace playback {

namespace {

// A limit that is not a number gives way to the fallback.
double limitOr(double limit, double fallback)
{
    return core::Utils::prefer(core::Utils::isNumber, {limit, fallback}).toNumber();
}

std::shared_ptr<IValidationProfile> videoProfile(const PlaylistOptions& options)
{
    using Profile = DefaultVideoValidationProfile;

    return runtime::make<Profile>(limitOr(options.bitrateFloor, Profile::USE_DEFAULT),
        limitOr(options.bitrateCeiling, Profile::USE_DEFAULT), options.forceConnectionSupplier,
        limitOr(options.limitQuality, StripUnsupportedBitrates::NO_QUALITY_LIMIT));
}

std::shared_ptr<IValidationProfile> profileFor(const SupplierList& suppliers, const PlaylistOptions& options)
{
    // Tested before the kind, so a lone connection gets this profile whether it is video or audio.
    if (suppliers.size() == 1 && suppliers.front()->supplierConnections.size() == 1)
        return runtime::make<SingleValidationProfile>();
    // The first supplier alone decides the kind. An empty list falls through to the audio profile.
    if (!suppliers.empty() && suppliers.front()->kind == MediaTypes::VIDEO)
        return videoProfile(options);
    return runtime::make<DefaultAudioValidationProfile>(options.forceConnectionSupplier);
}

} // namespace

std::shared_ptr<IValidationProfile> MediaController::createValidationProfile(
    std::shared_ptr<const MediaContainer> mediaContainer, std::shared_ptr<const PlaylistOptions> options)
{
    _mediaContainer = std::move(mediaContainer);
    _options = std::move(options);
    // The container must not be null here. Null options count as default ones.
    return profileFor(_mediaContainer->supplierData, _options ? *_options : PlaylistOptions());
}

std::shared_ptr<IMediaPlaybackComponent> MediaController::createMediaPlaybackComponent(
    double x, double y, double width, double height, const std::shared_ptr<runtime::Container>& videoHolder) const
{
    return MediaPlaybackComponentFactory::createMediaPlaybackComponent(
        _mediaContainer.get(), x, y, width, height, videoHolder, _options, throttlingState);
}

void MediaController::destroy()
{
    _mediaContainer = nullptr;
    _options = nullptr;
}

} // namespace playback
