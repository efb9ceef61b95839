#pragma once

#include "playback/validation/IValidationProfile.h"

namespace playback {

/// Keeps the suppliers whose name contains a fragment, in any letter case; as a blacklist, the others.
class StripUnsupportedSupplierData final : public IValidateMediaContainer {
public:
    explicit StripUnsupportedSupplierData(std::string_view suppliers, bool blacklist = false);

    void validate(MediaContainer& container) override;

private:
    bool passes(const SupplierData& supplier) const;

    std::string _suppliers;
    bool _blacklist;
};

/// Keeps the connections whose MIME type can be played.
class StripUnsupportedSupplierConnectionTypes final : public IValidateMediaContainer {
public:
    void validate(MediaContainer& container) override;
};

/// Keeps the connections inside a window of bitrates, and those of adaptive HTTP whatever their bitrate.
/// A `quality` below `NO_QUALITY_LIMIT` is how many of its lowest connections each supplier then keeps.
class StripUnsupportedBitrates final : public IValidateMediaContainer {
public:
    static constexpr double NO_QUALITY_LIMIT = 99;

    StripUnsupportedBitrates(double floor, double ceiling, double quality = NO_QUALITY_LIMIT);

    void validate(MediaContainer& container) override;

private:
    bool passes(const SupplierConnection& connection) const;
    void limitCount(ConnectionList& connections) const;

    double _floor;
    double _ceiling;
    double _quality;
};

} // namespace playback
