#pragma once

#include "playback/validation/IValidationProfile.h"

namespace playback {

/// Makes each supplier's connections a ladder of ascending bitrate, the preferred MIME type first among equals.
/// Connections of a type that cannot be played are dropped.
class SortSupplierConnections final : public IValidateMediaContainer {
public:
    /// Stable. Connections without a bitrate come first.
    static void sortSupplierConnectionsByBitrate(ConnectionList& connections);

    void validate(MediaContainer& container) override;
};

} // namespace playback
