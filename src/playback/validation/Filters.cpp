/*
 * The filters erase from the container in place and keep the order of what passes, except that a
 * count limit first sorts the ladder. One works on whole suppliers, the other two on the
 * connections inside each supplier, which can leave a supplier with none.
 */
#include "playback/validation/Filters.h"

#include "playback/model/MediaFormats.h"
#include "playback/validation/SortSupplierConnections.h"
#include "runtime/base/Text.h"

#include <algorithm>
#include <cmath>

namespace playback {

StripUnsupportedSupplierData::StripUnsupportedSupplierData(std::string_view suppliers, bool blacklist)
    : _suppliers(runtime::toLower(suppliers))
    , _blacklist(blacklist)
{
}

void StripUnsupportedSupplierData::validate(MediaContainer& container)
{
    std::erase_if(container.supplierData, [this](const auto& supplier) { return !passes(*supplier); });
}

bool StripUnsupportedSupplierData::passes(const SupplierData& supplier) const
{
    // An item can be validated twice, and the suffix from the first time must not make "akamai" look like
    // "akamai_hd".
    if (_blacklist)
        return !runtime::contains(runtime::toLower(supplier.baseName()), _suppliers);
    return runtime::contains(runtime::toLower(supplier.supplier), _suppliers);
}

void StripUnsupportedSupplierConnectionTypes::validate(MediaContainer& container)
{
    for (const auto& supplier : container.supplierData) {
        std::erase_if(supplier->supplierConnections,
            [](const auto& connection) { return std::ranges::count(MimeTypes::allMimeTypes, connection->type) == 0; });
    }
}

StripUnsupportedBitrates::StripUnsupportedBitrates(double floor, double ceiling, double quality)
    : _floor(floor)
    , _ceiling(ceiling)
    , _quality(quality)
{
}

void StripUnsupportedBitrates::validate(MediaContainer& container)
{
    for (const auto& supplier : container.supplierData) {
        std::erase_if(supplier->supplierConnections, [this](const auto& connection) { return !passes(*connection); });
        if (_quality < NO_QUALITY_LIMIT)
            limitCount(supplier->supplierConnections);
    }
}

bool StripUnsupportedBitrates::passes(const SupplierConnection& connection) const
{
    // Both limits are inclusive: with 368 and 2000, bitrates of 368 and 2000 pass and 2001 is
    // dropped. NaN fails both comparisons, so outside HDS a connection without a bitrate is
    // dropped.
    return connection.isHDS() || (connection.bitrate >= _floor && connection.bitrate <= _ceiling);
}

void StripUnsupportedBitrates::limitCount(ConnectionList& connections) const
{
    SortSupplierConnections::sortSupplierConnectionsByBitrate(connections);
    // The sort has put the lowest bitrates in front, so the resize cuts off the high end. A
    // quality of 2.7 keeps two connections, 0 empties the ladder and -1 leaves it whole. The
    // minimum stops a short ladder from being padded with null pointers.
    if (const double count = std::trunc(_quality); count >= 0)
        connections.resize(std::min(connections.size(), static_cast<std::size_t>(count)));
}

} // namespace playback
