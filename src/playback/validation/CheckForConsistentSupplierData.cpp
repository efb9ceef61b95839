/*
 * Makes the suppliers of a container interchangeable by bringing their bitrate ladders to equal
 * length. The suppliers are split by transfer format, special bands are dropped from the non-HDS
 * family, and a family whose ladders still differ in length is emptied. The bands must go first,
 * since they are a reason for ladders to differ.
 */
#include "playback/validation/CheckForConsistentSupplierData.h"

#include "playback/validation/ProtocolAndTransferFormatSeparator.h"

#include <algorithm>

namespace playback {

namespace {

/// A band of bitrates that not every supplier carries, and the supplier that may carry nothing else.
struct SpecialBand {
    bool (*holds)(double bitrate);
    std::string_view specialist;
};

constexpr SpecialBand SPECIAL_BANDS[] = {
    {[](double bitrate) { return bitrate < 396; }, "sis"},
    {[](double bitrate) { return bitrate > 1500; }, "level3"},
};

// True when a lone supplier is left or each one offers just this bitrate. Dropping it would then
// leave nothing to play.
bool checkForSingleCommonBitrateConnection(const SupplierList& family, double bitrate)
{
    return family.size() <= 1 || std::ranges::all_of(family, [&](const auto& supplier) {
        return supplier->supplierConnections.size() == 1 && supplier->supplierConnections.front()->bitrate == bitrate;
    });
}

void dropBand(SupplierList& family, const SpecialBand& band)
{
    // Walks a copy, because suppliers may be erased from the family on the way.
    for (const auto& supplier : SupplierList(family)) {
        auto& ladder = supplier->supplierConnections;
        const auto rung = std::ranges::find_if(ladder, band.holds, &SupplierConnection::bitrate);
        if (rung == ladder.end() || checkForSingleCommonBitrateConnection(family, (*rung)->bitrate))
            continue;

        // A specialist with nothing but this rung leaves the family; another supplier loses the
        // rung if it has more.
        const bool isSpecialist = supplier->supplier == band.specialist;
        if (isSpecialist && ladder.size() == 1)
            std::erase(family, supplier);
        else if (!isSpecialist && ladder.size() > 1)
            ladder.erase(rung);
    }
}

bool checkConsistentSupplierDataArray(const SupplierList& family)
{
    // Compares lengths only, not bitrates. An empty family passes without front() being called.
    return std::ranges::all_of(family, [&](const auto& supplier) {
        return supplier->supplierConnections.size() == family.front()->supplierConnections.size();
    });
}

void emptyUnlessConsistent(const SupplierList& family)
{
    if (checkConsistentSupplierDataArray(family))
        return;
    // Ladders of 3 and 2 rungs are both cleared; the suppliers themselves stay in the family.
    for (const auto& supplier : family)
        supplier->supplierConnections.clear();
}

} // namespace

void CheckForConsistentSupplierData::validate(MediaContainer& container)
{
    auto families = ProtocolAndTransferFormatSeparator::separateSupplierDataByTransferFormat(container.supplierData);
    for (const auto& band : SPECIAL_BANDS)
        dropBand(families.nonHdsSupplierDataArray, band);
    emptyUnlessConsistent(families.hdsSupplierDataArray);
    emptyUnlessConsistent(families.nonHdsSupplierDataArray);
    container.supplierData = families.playable();
}

} // namespace playback
