#pragma once

#include "playback/validation/IValidationProfile.h"

namespace playback {

/// A fail-over keeps the stream index, so the ladders of one transfer family must be equally long. This
/// splits the suppliers by family, mends the two known causes of uneven stream ladders, and empties a
/// family that is still uneven. The ladders must be in ascending order.
class CheckForConsistentSupplierData final : public IValidateMediaContainer {
public:
    void validate(MediaContainer& container) override;
};

} // namespace playback
