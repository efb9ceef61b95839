#pragma once

#include "playback/validation/Filters.h"

namespace playback {

/// What the three profiles share.
class ValidationProfile : public IValidationProfile {
public:
    /// No profile lets a supplier through whose name contains this.
    static constexpr std::string_view AKAMAI_HD_SUPPLIER_NAME = "akamai_hd";
    static constexpr bool DEFAULT_DYNAMIC_PRIORITISATION_VALUE = true;

    const ValidatorList& mediaValidators() const override { return _validators; }

protected:
    ValidationProfile() = default;

    template <class Validator, class... Arguments>
    void add(Arguments... arguments)
    {
        _validators.push_back(runtime::make<Validator>(arguments...));
    }

    /// An empty name forces no supplier.
    void addSupplierFilters(std::string_view forcedConnectionSupplier);

private:
    ValidatorList _validators;
};

/// For a container with one connection, which is neither split nor ordered.
class SingleValidationProfile final : public ValidationProfile {
public:
    SingleValidationProfile();
};

class DefaultVideoValidationProfile final : public ValidationProfile {
public:
    /// In kbit/s. `USE_DEFAULT` in place of either limit stands for its default.
    static constexpr double DEFAULT_BITRATE_FLOOR = 368;
    static constexpr double DEFAULT_BITRATE_CEILING = 2000;
    static constexpr double USE_DEFAULT = -1;

    explicit DefaultVideoValidationProfile(double bitrateFloor = USE_DEFAULT, double bitrateCeiling = USE_DEFAULT,
        std::string_view forcedConnectionSupplier = "",
        double limitQuality = StripUnsupportedBitrates::NO_QUALITY_LIMIT);
};

/// Sets no limit on bitrates, and lets ladders differ in length.
class DefaultAudioValidationProfile final : public ValidationProfile {
public:
    explicit DefaultAudioValidationProfile(std::string_view forcedConnectionSupplier = "");
};

} // namespace playback
