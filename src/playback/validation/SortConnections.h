#pragma once

#include "playback/validation/IValidationProfile.h"

namespace playback {

/// Puts the suppliers in fail-over order: adaptive HTTP, whose names get `SupplierData::HDS_SUFFIX`, and then
/// the streams. In each family the weighted suppliers come first and the rest follow by priority. A supplier's
/// priority and weight are those of its last connection.
class SortConnections final : public IValidateMediaContainer {
public:
    /// With dynamic prioritisation the first supplier is drawn by weight, which spreads the audience over the
    /// networks, and the other weighted ones follow by weight.
    explicit SortConnections(bool dynamicPrioritisation);

    void validate(MediaContainer& container) override;

private:
    void orderFamily(SupplierList& family) const;

    bool _dynamicPrioritisation;
};

} // namespace playback
