#pragma once

#include "runtime/base/Event.h"

namespace runtime {
class MediaElement;
class MediaResource;
} // namespace runtime

namespace playback {

/// Hands the owner of an adaptive HTTP controller what it needs to show and start the media. Each comes once a play.
class HDSPlaybackControllerEvent final : public runtime::Event {
public:
    /// Carries the element. The owner answers with `startStream`.
    static constexpr std::string_view MEDIA_ELEMENT_READY = "HDSPlaybackControllerEvent.mediaElementReady";
    /// Carries the resource. It comes just before the element, and only when there is more than one rung.
    static constexpr std::string_view MEDIA_ITEMS_POPULATED = "HDSPlaybackControllerEvent.mediaItemsPopulated";

    /// Reserved: no controller sends these.
    static constexpr std::string_view SEEK_INVALID_CHARACTERS_ERROR =
        "HDSPlaybackControllerEvent.seekInvalidCharactersError";
    static constexpr std::string_view SEEK_INVALID_FORMAT_ERROR = "HDSPlaybackControllerEvent.seekInvalidFormatError";
    static constexpr std::string_view SEEK_OUTSIDE_WINDOW_ERROR = "HDSPlaybackControllerEvent.seekOutsideWindowError";

    HDSPlaybackControllerEvent(std::string_view type, std::shared_ptr<runtime::MediaElement> element)
        : Event(type)
        , _element(std::move(element))
    {
    }

    HDSPlaybackControllerEvent(std::string_view type, std::shared_ptr<runtime::MediaResource> resource)
        : Event(type)
        , _resource(std::move(resource))
    {
    }

    const std::shared_ptr<runtime::MediaElement>& element() const { return _element; }
    const std::shared_ptr<runtime::MediaResource>& resource() const { return _resource; }

private:
    std::shared_ptr<runtime::MediaElement> _element;
    std::shared_ptr<runtime::MediaResource> _resource;
};

} // namespace playback
