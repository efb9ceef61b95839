/*
 * Extends the test owner for adaptive playback: play() builds a connection and a controller, then
 * picks the first rung and starts the stream from inside the event that brings the element. Set
 * firstRung and throttlingState before calling it.
 */
#pragma once

#include "playback/controllers/PlaybackControllerFactory.h"
#include "playback/controllers/adaptive/AbstractHDSPlaybackController.h"
#include "playback/controllers/adaptive/HDSPlaybackControllerEvent.h"
#include "playback/fixtures/ControllerOwner.h"
#include "playback/model/SupplierData.h"
#include "runtime/media/adaptive/MediaElement.h"
#include "runtime/media/adaptive/MediaResource.h"

namespace playback::fixtures {

/// An owner that also starts the stream when the element is ready, as the adaptive component does.
class AdaptiveOwner : public ControllerOwner {
public:
    void play(std::string url, bool live, double offsetS = 0)
    {
        using Event = HDSPlaybackControllerEvent;

        const auto connection = std::make_shared<SupplierConnection>();
        connection->href = std::move(url);
        connection->isLive = live;
        adopt(PlaybackControllerFactory::createHDSPlaybackController(*connection, "akamai_hds", true));
        controller->addEventListener(Event::MEDIA_ITEMS_POPULATED, trace.listener([this] { hear("items"); }));
        controller->addEventListener(Event::MEDIA_ELEMENT_READY, trace.listener([this](const Event& event) {
            element = event.element();
            element->resource()->setInitialIndex(firstRung);
            adaptive().startStream();
            // Comes last, because a test may discard the controller on hearing this line, and
            // adaptive() needs one.
            hear("element");
        }));
        controller->setThrottlingState(throttlingState);
        // The copied pointer keeps the controller alive until the call returns, even if a listener
        // discards it meanwhile.
        std::shared_ptr(controller)->playSupplierConnection(connection, offsetS);
    }

    AbstractHDSPlaybackController& adaptive() const
    {
        // Needs a controller to be present, and throws std::bad_cast if it is of another kind.
        return dynamic_cast<AbstractHDSPlaybackController&>(*controller);
    }

    int firstRung = 0;
    std::string throttlingState;
    std::shared_ptr<runtime::MediaElement> element;
};

} // namespace playback::fixtures
