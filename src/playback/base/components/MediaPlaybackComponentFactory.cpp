/*
 * Makes the adaptive component for an HDS connection and the normal one for any other, handing
 * both the supplier's whole ladder.
 */
#include "playback/base/components/MediaPlaybackComponentFactory.h"

#include "playback/base/components/HDSMediaPlaybackComponent.h"
#include "playback/model/MediaContainer.h"

namespace playback {

std::shared_ptr<IMediaPlaybackComponent> MediaPlaybackComponentFactory::createMediaPlaybackComponent(
    const MediaContainer* mediaContainer, double x, double y, double width, double height,
    const std::shared_ptr<runtime::Container>& videoHolder, std::shared_ptr<const PlaylistOptions> options,
    std::string_view throttlingState)
{
    const auto supplier = mediaContainer ? mediaContainer->currentSupplierData : nullptr;
    // A null container ends here too, since it leaves the supplier null.
    if (!supplier || !supplier->currentSupplierConnection)
        return nullptr;

    const auto& ladder = supplier->supplierConnections;
    // Only the normal component gets the video holder, because the adaptive one shows its picture
    // as its own child.
    if (!supplier->currentSupplierConnection->isHDS())
        return runtime::make<MediaPlaybackComponent>(x, y, width, height, videoHolder, std::move(options), ladder);

    auto component =
        runtime::make<HDSMediaPlaybackComponent>(width, height, std::move(options), ladder, throttlingState);
    // The adaptive constructor takes a size but no position.
    component->setPosition(x, y);
    return component;
}

} // namespace playback
