/*
 * Plays a connection through an adaptive controller and shows its picture inside the component's
 * box. The controller first reports its media items, whose resource lists the streams that the
 * bitrate cap is chosen from. Its media element then goes on display, the first rung is picked and
 * the stream starts. The resource has to arrive before the element, or no first rung is set.
 */
#include "playback/base/components/HDSMediaPlaybackComponent.h"

#include "playback/base/components/PortalBitrateRestrictor.h"
#include "playback/controllers/PlaybackControllerFactory.h"
#include "playback/controllers/adaptive/AbstractHDSPlaybackController.h"
#include "playback/controllers/adaptive/HDSPlaybackControllerEvent.h"
#include "playback/model/PlaylistOptions.h"
#include "runtime/media/adaptive/MediaContainer.h"
#include "runtime/media/adaptive/MediaElement.h"

#include <cmath>

namespace playback {

namespace {

// Controller events that this component does not act on itself.
constexpr std::string_view ALSO_PASSED_ON[] = {
    PlaybackControllerEvent::SNAPPED_TO_LIVE,
    PlaybackControllerEvent::LIVE_STALL,
    PlaybackControllerEvent::LIVE_RESUME,
    PlaybackControllerEvent::NOT_LIVE,
    PlaybackControllerEvent::INFO,
};

} // namespace

HDSMediaPlaybackComponent::HDSMediaPlaybackComponent(double width, double height,
    std::shared_ptr<const PlaylistOptions> options, ConnectionList supplierConnections,
    std::string_view throttlingState)
    : MediaPlaybackComponent(0, 0, width, height, {}, std::move(options), std::move(supplierConnections))
    , _throttlingState(throttlingState)
{
}

void HDSMediaPlaybackComponent::playSupplierConnection(
    std::shared_ptr<SupplierConnection> connection, std::string_view supplier, double offsetS)
{
    // Returning here leaves the present controller and picture untouched.
    if (!connection)
        return;
    runtime::MediaContainer::setStageVideoEnabled(isStageVideoRequested());
    const auto controller =
        PlaybackControllerFactory::createHDSPlaybackController(*connection, supplier, options().enableBitrateSwitching);
    _adaptiveController = controller;
    // The old resource describes the previous controller's streams, and an index worked out from
    // it would be wrong for the new one.
    _resource = nullptr;

    auto& events = takeController(controller);
    events.add(
        HDSPlaybackControllerEvent::MEDIA_ITEMS_POPULATED, {this, &HDSMediaPlaybackComponent::onMediaItemsPopulated});
    events.add(
        HDSPlaybackControllerEvent::MEDIA_ELEMENT_READY, {this, &HDSMediaPlaybackComponent::onMediaElementReady});
    for (const auto type : ALSO_PASSED_ON)
        events.add(type, relay());

    // The listeners and the throttling state are in place before playback is asked for, so events
    // raised during that call are not missed.
    controller->setThrottlingState(_throttlingState);
    controller->playSupplierConnection(std::move(connection), offsetS);
}

void HDSMediaPlaybackComponent::switchToSupplierConnection(
    std::shared_ptr<SupplierConnection> connection, std::string_view supplier, double offsetS)
{
    // A switch is a full start with a new controller at the given offset.
    playSupplierConnection(std::move(connection), supplier, offsetS);
}

void HDSMediaPlaybackComponent::onMediaItemsPopulated(const HDSPlaybackControllerEvent& event)
{
    _resource = event.resource();
    applyWidthCap();
}

void HDSMediaPlaybackComponent::onMediaElementReady(const HDSPlaybackControllerEvent& event)
{
    // Holding a shared pointer keeps the controller alive until the stream has been started.
    const auto controller = _adaptiveController.lock();
    show(event.element());
    // Comes before startStream so that the stream opens at the chosen rung.
    chooseFirstRung();
    controller->startStream();
}

void HDSMediaPlaybackComponent::show(const std::shared_ptr<runtime::MediaElement>& element)
{
    using ScaleMode = runtime::MediaElement::ScaleMode;

    removePicture();
    element->setLayout({
        .scaleMode = options().maintainAspectRatio ? ScaleMode::Letterbox : ScaleMode::Stretch,
        .percentWidth = 100,
        .percentHeight = 100,
        .smoothing = true,
        .deblocking = 0,
    });
    _picture = runtime::make<runtime::MediaContainer>();
    _picture->setMediaElement(element);
    // Placed before it joins the display list, so it does not appear there without its box.
    placePicture();
    addChild(_picture);
}

void HDSMediaPlaybackComponent::removePicture()
{
    // The member is emptied first, which makes a repeated call harmless.
    if (const auto picture = std::exchange(_picture, nullptr)) {
        picture->setMediaElement(nullptr);
        removeChild(picture);
    }
}

void HDSMediaPlaybackComponent::placePicture()
{
    // The box can be set before there is a picture; show places it later.
    if (!_picture)
        return;
    _picture->setX(box().x);
    _picture->setY(box().y);
    _picture->setWidth(box().width);
    _picture->setHeight(box().height);
}

void HDSMediaPlaybackComponent::applyWidthCap()
{
    const auto controller = _adaptiveController.lock();
    // A cap needs a controller, its list of streams and a known width. If the list is still to
    // come, onMediaItemsPopulated applies the cap when it does.
    if (!controller || !_resource || std::isnan(box().width))
        return;
    controller->setMaxAllowedBitrateIndex(PortalBitrateRestrictor::getPortalBitrateIndexForHds(
        box().width, _resource->streamItems(), options().bitrateCeiling));
}

void HDSMediaPlaybackComponent::chooseFirstRung()
{
    if (!_resource)
        return;
    _resource->setInitialIndex(PortalBitrateRestrictor::getInitialIndexForHds(box().width, _resource->streamItems(),
        options().preferredStartingHDSBitrate, options().bitrateCeiling, options().startingQuality));
}

void HDSMediaPlaybackComponent::destroy()
{
    MediaPlaybackComponent::destroy();
    removePicture();
    // Without a resource, a later width cap does nothing.
    _resource = nullptr;
}

} // namespace playback
