/*
 * Builds each ladder in two passes, first by MIME type and then by bitrate. The bitrate sort is
 * also used on its own by the bitrate filter.
 */
#include "playback/validation/SortSupplierConnections.h"

#include "playback/model/MediaFormats.h"

#include <algorithm>
#include <cmath>

namespace playback {

namespace {

void sortSupplierConnectionsByPreferredEncoding(ConnectionList& connections)
{
    ConnectionList sorted;
    // The outer loop over the types sets the order, and a connection whose type is not listed is
    // never copied.
    for (const auto type : MimeTypes::allMimeTypes) {
        for (const auto& connection : connections) {
            if (connection->type == type)
                sorted.push_back(connection);
        }
    }
    connections = std::move(sorted);
}

} // namespace

void SortSupplierConnections::sortSupplierConnectionsByBitrate(ConnectionList& connections)
{
    std::ranges::stable_sort(connections, {}, [](const auto& connection) {
        // NaN compares false with everything, which would break the strict ordering that the sort
        // requires, so it counts as the lowest value.
        return std::isnan(connection->bitrate) ? -runtime::INFINITE : connection->bitrate;
    });
}

void SortSupplierConnections::validate(MediaContainer& container)
{
    for (const auto& supplier : container.supplierData) {
        // The second sort is stable, so the first decides among equal bitrates.
        sortSupplierConnectionsByPreferredEncoding(supplier->supplierConnections);
        sortSupplierConnectionsByBitrate(supplier->supplierConnections);
    }
}

} // namespace playback
