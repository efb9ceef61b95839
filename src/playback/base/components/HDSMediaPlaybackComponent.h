#pragma once

#include "playback/base/components/MediaPlaybackComponent.h"

namespace runtime {
class MediaContainer;
class MediaElement;
class MediaResource;
} // namespace runtime

namespace playback {

class AbstractHDSPlaybackController;
class HDSPlaybackControllerEvent;

/// Plays adaptive HTTP, with a new controller for every connection. The picture is its own child, at its origin until
/// `setPosition`. It picks the first rung and caps the ladder by the picture's width.
class HDSMediaPlaybackComponent final : public MediaPlaybackComponent {
public:
    HDSMediaPlaybackComponent(double width, double height, std::shared_ptr<const PlaylistOptions> options,
        ConnectionList supplierConnections, std::string_view throttlingState);

    std::string_view playbackName() const override { return "HDS"; }

    void destroy() override;
    /// Both do nothing without a connection.
    void playSupplierConnection(
        std::shared_ptr<SupplierConnection> connection, std::string_view supplier, double offsetS = 0) override;
    void switchToSupplierConnection(
        std::shared_ptr<SupplierConnection> connection, std::string_view supplier, double offsetS = 0) override;

private:
    void placePicture() override;
    void applyWidthCap() override;

    void onMediaItemsPopulated(const HDSPlaybackControllerEvent& event);
    void onMediaElementReady(const HDSPlaybackControllerEvent& event);
    void show(const std::shared_ptr<runtime::MediaElement>& element);
    void removePicture();
    void chooseFirstRung();

    const std::string _throttlingState;
    /// The base class owns it.
    std::weak_ptr<AbstractHDSPlaybackController> _adaptiveController;
    /// Null unless the media is ready and has more than one rung.
    std::shared_ptr<runtime::MediaResource> _resource;
    std::shared_ptr<runtime::MediaContainer> _picture;
};

} // namespace playback
