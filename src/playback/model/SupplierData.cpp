/*
 * Gives supplier records their derived values and their copies.
 */
#include "playback/model/SupplierData.h"

#include "playback/model/MediaFormats.h"

#include <cmath>

namespace playback {

void SupplierConnection::setTokenIssuer(std::string_view tokenIssuer)
{
    _tokenIssuer = tokenIssuer == "akamaiUk" ? "allowUk" : tokenIssuer;
}

bool SupplierConnection::hasAuthExpiresOffset() const
{
    // Both tests are needed, as NaN also differs from 0.
    return authExpiresOffset != 0 && !std::isnan(authExpiresOffset);
}

bool SupplierConnection::isHDS() const
{
    return transferFormat == TransferFormat::HDS;
}

std::shared_ptr<SupplierConnection> SupplierConnection::clone() const
{
    return std::make_shared<SupplierConnection>(*this);
}

std::string_view SupplierData::baseName() const
{
    // "akamai_hds" gives "akamai". The view points into `supplier`, so it lasts only until that
    // string changes.
    std::string_view name = supplier;
    if (name.ends_with(HDS_SUFFIX))
        name.remove_suffix(HDS_SUFFIX.size());
    return name;
}

std::shared_ptr<SupplierData> SupplierData::clone() const
{
    // The member-wise copy still shares its connections with the original, so the loop replaces
    // each pointer by a clone of its own.
    auto copy = std::make_shared<SupplierData>(*this);
    for (auto& connection : copy->supplierConnections)
        connection = connection->clone();
    if (currentSupplierConnection)
        copy->currentSupplierConnection = currentSupplierConnection->clone();
    return copy;
}

void SupplierData::destroy()
{
    // Connections that are held elsewhere live on.
    supplierConnections.clear();
    currentSupplierConnection.reset();
}

} // namespace playback
