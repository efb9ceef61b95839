/*
 * Matches each supplier in use with its counterpart in a renewal answer and copies fresh
 * authorisation into the existing connection objects, so that their holders see it at once. A
 * supplier without a counterpart, or with a connection that could not be renewed, is recorded as
 * failed.
 */
#include "playback/connection/ReAuthResponseUpdater.h"

#include <algorithm>

namespace playback {

namespace {

bool isAuthorised(const SupplierConnection& connection)
{
    return !connection.authString.empty() && !connection.authExpires.empty() && connection.hasAuthExpiresOffset();
}

const SupplierData* findRenewal(const SupplierData& supplier, const SupplierList& renewed)
{
    // The answer has not been through validation, which renames adaptive HTTP suppliers.
    for (const auto name : {std::string_view(supplier.supplier), supplier.baseName()}) {
        if (const auto found = std::ranges::find(renewed, name, &SupplierData::supplier); found != renewed.end())
            return found->get();
    }
    return nullptr;
}

bool renewConnection(SupplierConnection& connection, const ConnectionList& offers)
{
    // The search runs backwards, so the last of several matching offers wins.
    const auto offer = std::find_if(offers.rbegin(), offers.rend(), [&](const auto& other) {
        return other->bitrate == connection.bitrate && other->transferFormat == connection.transferFormat
            && isAuthorised(*other);
    });
    if (offer == offers.rend())
        return false;

    // The three values belong together: isAuthorised needs all of them, and an expiry from another
    // answer would not fit the string.
    connection.authString = (*offer)->authString;
    connection.authExpires = (*offer)->authExpires;
    connection.authExpiresOffset = (*offer)->authExpiresOffset;
    return true;
}

bool renewSupplier(const SupplierData& supplier, const SupplierData& renewal)
{
    bool complete = true;
    for (const auto& connection : supplier.supplierConnections) {
        // A connection that carries no authorisation needs no renewal and cannot fail its
        // supplier. The loop goes on after a failure, so the other connections are still renewed.
        if (isAuthorised(*connection) && !renewConnection(*connection, renewal.supplierConnections))
            complete = false;
    }
    return complete;
}

} // namespace

bool ReAuthResponseUpdater::updateCurrentMediaArray(const SupplierList& current, const SupplierList& renewed)
{
    for (const auto& supplier : current) {
        const auto* renewal = findRenewal(*supplier, renewed);
        if (!renewal || !renewSupplier(*supplier, *renewal))
            _failedSuppliers.insert(supplier->supplier);
    }
    return _failedSuppliers.empty();
}

} // namespace playback
