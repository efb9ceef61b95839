/*
 * Assigns each connection to exactly one of three families and builds a separate supplier list for
 * each family. The lists hold clones, so reordering a list or renaming its suppliers leaves the
 * caller's suppliers as they were.
 */
#include "playback/validation/ProtocolAndTransferFormatSeparator.h"

namespace playback {

namespace {

using Separator = ProtocolAndTransferFormatSeparator;

enum class Family { Adaptive, Stream, Unplayable };

Family familyOf(const SupplierConnection& connection)
{
    const auto& protocol = connection.protocol;
    if (protocol == Separator::RTMP_PROTOCOL || protocol == Separator::RTMPE_PROTOCOL
        || protocol == Separator::RTMPS_PROTOCOL)
        return Family::Stream;
    // The comparison is exact, so a protocol spelt "HTTP" counts as unplayable.
    if (protocol != Separator::HTTP_PROTOCOL)
        return Family::Unplayable;
    if (connection.isHDS())
        return Family::Adaptive;
    return connection.isProgressive ? Family::Stream : Family::Unplayable;
}

SupplierList copyFamily(const SupplierList& suppliers, Family family)
{
    SupplierList copies;
    for (const auto& supplier : suppliers) {
        auto copy = supplier->clone();
        std::erase_if(
            copy->supplierConnections, [&](const auto& connection) { return familyOf(*connection) != family; });
        // A supplier with two HDS connections and one RTMP connection yields one clone with two
        // and another with one. Dropping the empty clones is what lets SortConnections read the
        // last connection of any supplier in a family.
        if (!copy->supplierConnections.empty())
            copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace

SupplierList TransferFamilies::playable() const
{
    auto suppliers = hdsSupplierDataArray;
    suppliers.insert(suppliers.end(), nonHdsSupplierDataArray.begin(), nonHdsSupplierDataArray.end());
    return suppliers;
}

TransferFamilies ProtocolAndTransferFormatSeparator::separateSupplierDataByTransferFormat(const SupplierList& suppliers)
{
    return {
        .hdsSupplierDataArray = copyFamily(suppliers, Family::Adaptive),
        .nonHdsSupplierDataArray = copyFamily(suppliers, Family::Stream),
        .unknownSupplierDataArray = copyFamily(suppliers, Family::Unplayable),
    };
}

} // namespace playback
