/*
 * Picks a controller class from the supplier's name and the kind of media, and returns a new
 * object each time. One function covers streams and plain files, the other adaptive HTTP, where
 * only the connection's live flag decides.
 */
#include "playback/controllers/PlaybackControllerFactory.h"

#include "playback/controllers/DefaultPlaybackController.h"
#include "playback/controllers/PlaybackControllerTypes.h"
#include "playback/controllers/ProgressiveAudioPlaybackController.h"
#include "playback/controllers/adaptive/DvrHDSPlaybackController.h"
#include "playback/controllers/adaptive/VodHDSPlaybackController.h"
#include "playback/model/SupplierData.h"

namespace playback {

std::shared_ptr<IPlaybackController> PlaybackControllerFactory::createPlaybackControllerFromSupplier(
    std::string_view supplier, bool isMP3, bool isProgressive)
{
    using Types = PlaybackControllerTypes;

    // The network names are tested before the media kind, so an MP3 file from one of them never
    // reaches the audio controller below.
    if (supplier == Types::AKAMAI || supplier == Types::AKAMAI_NS)
        return runtime::make<AkamaiPlaybackController>();
    if (supplier == Types::LEVEL3)
        return runtime::make<Level3PlaybackController>();
    if (supplier == Types::LIMELIGHT || supplier == Types::LIMELIGHT_NS)
        return runtime::make<LimelightPlaybackController>();
    // Both flags are needed: an MP3 that is not progressive gets the default controller.
    if (isMP3 && isProgressive)
        return runtime::make<ProgressiveAudioPlaybackController>();
    // Unknown names end here, including one in another case such as "Akamai", and get rules with
    // every flag false.
    return runtime::make<DefaultPlaybackController>();
}

std::shared_ptr<AbstractHDSPlaybackController> PlaybackControllerFactory::createHDSPlaybackController(
    const SupplierConnection& connection, std::string_view supplier, bool enableBitrateSwitching)
{
    if (connection.isLive)
        return runtime::make<DvrHDSPlaybackController>(supplier, enableBitrateSwitching);
    return runtime::make<VodHDSPlaybackController>(supplier, enableBitrateSwitching);
}

} // namespace playback
