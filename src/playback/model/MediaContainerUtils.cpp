#include "playback/model/MediaContainerUtils.h"

#include "runtime/base/Time.h"

#include <cmath>

namespace playback {

namespace {

constexpr double MEDIATION_LIFETIME_MS = 60'000;

template <class T>
std::shared_ptr<T> firstOf(const std::vector<std::shared_ptr<T>>& list)
{
    return list.empty() ? nullptr : list.front();
}

template <class T>
std::vector<std::shared_ptr<T>> cloneAll(std::vector<std::shared_ptr<T>> list)
{
    for (auto& element : list)
        element = element->clone();
    return list;
}

std::shared_ptr<SupplierConnection> firstConnection(const MediaContainer& container)
{
    const auto supplier = firstOf(container.supplierData);
    return supplier ? firstOf(supplier->supplierConnections) : nullptr;
}

bool playsHDS(const MediaContainer& container)
{
    const auto& supplier = container.currentSupplierData;
    return supplier && supplier->currentSupplierConnection && supplier->currentSupplierConnection->isHDS();
}

bool needsToken(const std::shared_ptr<SupplierConnection>& connection)
{
    return connection && !connection->tokenIssuer().empty();
}

TobrinRequestProperties propertiesOf(const SupplierConnection& connection)
{
    return {
        .application = connection.application,
        .identifier = connection.identifier,
        .kind = connection.kind,
        .server = connection.server,
        .tokenIssuer = connection.tokenIssuer(),
    };
}

} // namespace

ConnectionList MediaContainerUtils::cloneSupplierConnectionArray(const ConnectionList& connections)
{
    return cloneAll(connections);
}

SupplierList MediaContainerUtils::cloneSupplierDataArray(const SupplierList& suppliers)
{
    return cloneAll(suppliers);
}

bool MediaContainerUtils::hasSupplierData(const Container& container)
{
    return container && !container->supplierData.empty();
}

std::shared_ptr<SupplierData> MediaContainerUtils::getFirstSupplierData(const Container& container)
{
    return container ? firstOf(container->supplierData) : nullptr;
}

std::shared_ptr<SupplierConnection> MediaContainerUtils::getFirstSupplierConnection(const Container& container)
{
    return container ? firstConnection(*container) : nullptr;
}

bool MediaContainerUtils::isCurrentSupplierHDS(const Container& container)
{
    return container && playsHDS(*container);
}

bool MediaContainerUtils::isTobrinMediaContainer(const Container& container)
{
    return needsToken(getFirstSupplierConnection(container));
}

std::optional<TobrinRequestProperties> MediaContainerUtils::createTobrinRequestProperties(const Container& container)
{
    const auto connection = getFirstSupplierConnection(container);
    return connection ? std::optional(propertiesOf(*connection)) : std::nullopt;
}

bool MediaContainerUtils::doesRequireMediation(const Container& container)
{
    if (!container)
        return false;
    if (container->mediatedTime > -1 && runtime::uptimeMs() - container->mediatedTime < MEDIATION_LIFETIME_MS)
        return false;
    return !container->mediatorIdentifer.empty() || isTobrinMediaContainer(container);
}

MediationProviderRequestData MediaContainerUtils::createMediationProviderRequestData(const MediaContainer& container)
{
    MediationProviderRequestData request;
    if (const auto connection = firstConnection(container); needsToken(connection))
        request.tobrinRequestProperties = propertiesOf(*connection);
    else
        request.vpid = container.mediatorIdentifer;

    if (container.itemData) {
        request.samltoken = container.itemData->samltoken;
        request.ceiling = container.itemData->ceiling;
    }
    return request;
}

void MediaContainerUtils::populateSupplierConnectionsWithItemData(MediaContainer& container)
{
    if (!container.itemData)
        return;
    for (const auto& supplier : container.supplierData) {
        for (const auto& connection : supplier->supplierConnections) {
            if (std::isnan(supplier->duration))
                connection->duration = container.itemData->duration;
            connection->isLive = container.itemData->isLive;
            connection->isLiveRewind = container.itemData->isLiveRewind;
        }
    }
}

bool MediaContainerUtils::removeUnusedProtocols(MediaContainer& container)
{
    const auto isOfOtherFamily = [hds = playsHDS(container)](const auto& supplier) {
        const auto connection = firstOf(supplier->supplierConnections);
        return !connection || connection->isHDS() != hds;
    };
    return std::erase_if(container.supplierData, isOfOtherFamily) > 0;
}

} // namespace playback
