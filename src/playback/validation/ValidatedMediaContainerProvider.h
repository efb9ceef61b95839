#pragma once

#include "playback/validation/IValidationProfile.h"
#include "runtime/base/EventDispatcher.h"

namespace playback {

class MediaValidationEvent final : public runtime::Event {
public:
    /// At least one supplier is left.
    static constexpr std::string_view MEDIA_VALIDATION_SUCCESS = "onMediaValidated";
    static constexpr std::string_view MEDIA_VALIDATION_ERROR = "onMediaValidationError";

    using Event::Event;
};

/// Narrows an item's media down to what can be played, and puts it in fail-over order.
class ValidatedMediaContainerProvider final : public runtime::EventDispatcher {
public:
    explicit ValidatedMediaContainerProvider(std::shared_ptr<IValidationProfile> profile);

    void setProfile(std::shared_ptr<IValidationProfile> profile) { _profile = std::move(profile); }

    /// Sends exactly one `MediaValidationEvent` before it returns. The container's suppliers and connections
    /// may be replaced by copies.
    void validate(MediaContainer& container);

private:
    bool runProfile(MediaContainer& container) const;

    std::shared_ptr<IValidationProfile> _profile;
};

} // namespace playback
