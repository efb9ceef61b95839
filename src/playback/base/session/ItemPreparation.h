#pragma once

#include "playback/model/MediaContainer.h"

// What the item that is due and the item that is queued up both go through.

namespace playback {

class MediaController;
class MediationProvider;
struct PlaylistOptions;

std::shared_ptr<MediationProvider> makeMediationProvider(const PlaylistOptions& options);

/// Fills the container from an answer of media selection.
void takeSuppliers(MediaContainer& container, SupplierList suppliers);

/// Narrows the container down to what can be played, with the profile that the controller chooses. False when that
/// is nothing.
[[nodiscard]] bool validateMedia(const std::shared_ptr<MediaContainer>& container, MediaController& controller,
    std::shared_ptr<const PlaylistOptions> options);

} // namespace playback
