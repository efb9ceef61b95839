/*
 * Each constructor appends its steps to the list held by the base class, and the order of the
 * calls is the order in which the steps run. Nothing is validated here; that happens when a
 * provider walks the list.
 */
#include "playback/validation/ValidationProfiles.h"

#include "playback/validation/CheckForConsistentSupplierData.h"
#include "playback/validation/SortConnections.h"
#include "playback/validation/SortSupplierConnections.h"

namespace playback {

void ValidationProfile::addSupplierFilters(std::string_view forcedConnectionSupplier)
{
    if (!forcedConnectionSupplier.empty())
        add<StripUnsupportedSupplierData>(forcedConnectionSupplier);
    // Added whether or not a supplier is forced, so forcing one cannot bring back a barred name.
    add<StripUnsupportedSupplierData>(AKAMAI_HD_SUPPLIER_NAME, /*blacklist*/ true);
}

SingleValidationProfile::SingleValidationProfile()
{
    addSupplierFilters("");
    add<StripUnsupportedSupplierConnectionTypes>();
}

DefaultVideoValidationProfile::DefaultVideoValidationProfile(
    double bitrateFloor, double bitrateCeiling, std::string_view forcedConnectionSupplier, double limitQuality)
{
    add<StripUnsupportedBitrates>(bitrateFloor == USE_DEFAULT ? DEFAULT_BITRATE_FLOOR : bitrateFloor,
        bitrateCeiling == USE_DEFAULT ? DEFAULT_BITRATE_CEILING : bitrateCeiling, limitQuality);
    addSupplierFilters(forcedConnectionSupplier);
    add<StripUnsupportedSupplierConnectionTypes>();
    // The consistency check needs ascending ladders, and SortConnections reads the last connection
    // as the best, so this sort must precede both.
    add<SortSupplierConnections>();
    add<CheckForConsistentSupplierData>();
    add<SortConnections>(DEFAULT_DYNAMIC_PRIORITISATION_VALUE);
}

DefaultAudioValidationProfile::DefaultAudioValidationProfile(std::string_view forcedConnectionSupplier)
{
    add<StripUnsupportedSupplierConnectionTypes>();
    addSupplierFilters(forcedConnectionSupplier);
    add<SortSupplierConnections>();
    add<SortConnections>(DEFAULT_DYNAMIC_PRIORITISATION_VALUE);
}

} // namespace playback
