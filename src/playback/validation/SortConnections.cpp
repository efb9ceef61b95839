/*
 * Splits the suppliers into families, orders each and joins the two playable ones again, which
 * drops the unplayable connections. Within a family each step builds on the one before: sort by
 * priority, clamp the weights, complete them, move the weighted suppliers to the front, then draw.
 * The ladders must already be ascending if the last connection is to be the best one.
 */
#include "playback/validation/SortConnections.h"

#include "playback/validation/ProtocolAndTransferFormatSeparator.h"
#include "runtime/base/Random.h"

#include <algorithm>
#include <span>

namespace playback {

namespace {

using Supplier = std::shared_ptr<SupplierData>;

constexpr std::uint32_t WHOLE = 100;

SupplierConnection& getHighestQualityConnection(const Supplier& supplier)
{
    return *supplier->supplierConnections.back();
}

std::int32_t priorityOf(const Supplier& supplier)
{
    return getHighestQualityConnection(supplier).priority;
}

// Returned by reference, because clampWeights and completeWeights write the corrected weights back
// into the connection.
std::uint32_t& weightOf(const Supplier& supplier)
{
    return getHighestQualityConnection(supplier).dpw;
}

bool isWeighted(const Supplier& supplier)
{
    return weightOf(supplier) > 0;
}

void clampWeights(const SupplierList& family)
{
    // A negative weight has wrapped round on its way into the unsigned field.
    for (const auto& supplier : family)
        weightOf(supplier) = std::clamp<std::int32_t>(static_cast<std::int32_t>(weightOf(supplier)), 0, WHOLE);
}

/// Makes up for weights that do not add up, at the two suppliers of highest priority. False when there is
/// nothing to draw from.
bool completeWeights(const SupplierList& family)
{
    std::uint32_t total = 0;
    for (const auto& supplier : family)
        total += weightOf(supplier);
    if (total == WHOLE)
        return true;
    if (total == 0 || family.size() < 2)
        return false;

    if (std::ranges::count_if(family, isWeighted) <= 2) {
        // With two suppliers, weights of 30 and 0 become 30 and 70, and 60 and 60 become 60 and
        // 40.
        weightOf(family[1]) = WHOLE - weightOf(family[0]);
    } else if (total < WHOLE) {
        // Weights of 20, 30 and 20 add up to 70, so the first two gain 15 each and the result is
        // 35, 45 and 20. The halves round down, so an odd shortfall leaves the sum at 99.
        weightOf(family[0]) += (WHOLE - total) / 2;
        weightOf(family[1]) += (WHOLE - total) / 2;
    }
    return true;
}

void assignSupplierDataPriorityRanges(std::span<Supplier> weighted)
{
    std::uint32_t low = 0;
    for (const auto& supplier : weighted) {
        // Weights of 50, 30 and 20 become the ranges 0 to 50, 50 to 80 and 80 to 100.
        const auto high = std::min(low + weightOf(supplier), WHOLE);
        getHighestQualityConnection(supplier).priorityRange = {.low = low, .high = high};
        low = high;
    }
}

void dpwSort(std::span<Supplier> weighted)
{
    std::ranges::stable_sort(weighted, std::ranges::greater(), weightOf);
    assignSupplierDataPriorityRanges(weighted);

    const double drawn = runtime::roundHalfUp(runtime::randomFraction() * WHOLE);
    for (auto supplier = weighted.begin(); supplier != weighted.end(); ++supplier) {
        const auto range = getHighestQualityConnection(*supplier).priorityRange;
        // Neighbouring ranges share a bound and the loop runs on after a match, so with the ranges
        // 0 to 50 and 50 to 80 a draw of 50 ends with the second supplier in front. The rotation
        // keeps the order of the suppliers it passes over.
        if (range.low <= drawn && drawn <= range.high)
            std::rotate(weighted.begin(), supplier, supplier + 1);
    }
}

void renameHDSSuppliers(const SupplierList& family)
{
    for (const auto& supplier : family) {
        // Validating an item again must not add the suffix twice.
        if (!supplier->supplier.ends_with(SupplierData::HDS_SUFFIX))
            supplier->supplier += SupplierData::HDS_SUFFIX;
    }
}

} // namespace

SortConnections::SortConnections(bool dynamicPrioritisation)
    : _dynamicPrioritisation(dynamicPrioritisation)
{
}

void SortConnections::validate(MediaContainer& container)
{
    auto families = ProtocolAndTransferFormatSeparator::separateSupplierDataByTransferFormat(container.supplierData);
    orderFamily(families.hdsSupplierDataArray);
    renameHDSSuppliers(families.hdsSupplierDataArray);
    orderFamily(families.nonHdsSupplierDataArray);
    container.supplierData = families.playable();
}

void SortConnections::orderFamily(SupplierList& family) const
{
    std::ranges::stable_sort(family, {}, priorityOf);
    clampWeights(family);
    // This relies on the priority order and can give weight to a supplier that had none, so it
    // belongs between the sort and the partition.
    const bool canDraw = completeWeights(family);
    const auto unweighted = std::ranges::stable_partition(family, isWeighted);
    if (canDraw && _dynamicPrioritisation)
        dpwSort({family.begin(), unweighted.begin()});
}

} // namespace playback
