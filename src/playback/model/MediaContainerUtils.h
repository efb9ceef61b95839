#pragma once

#include "playback/model/MediaContainer.h"
#include "playback/model/MediationProviderRequestData.h"

namespace playback {

/// Questions about a container and small changes to it. Those that take a pointer accept null.
struct MediaContainerUtils {
    using Container = std::shared_ptr<const MediaContainer>;

    static ConnectionList cloneSupplierConnectionArray(const ConnectionList& connections);
    static SupplierList cloneSupplierDataArray(const SupplierList& suppliers);

    static bool hasSupplierData(const Container& container);
    static std::shared_ptr<SupplierData> getFirstSupplierData(const Container& container);
    /// Looks at the first supplier only.
    static std::shared_ptr<SupplierConnection> getFirstSupplierConnection(const Container& container);
    static bool isCurrentSupplierHDS(const Container& container);

    /// Whether the item brings its own media but needs a token to play it.
    static bool isTobrinMediaContainer(const Container& container);
    static std::optional<TobrinRequestProperties> createTobrinRequestProperties(const Container& container);
    /// False too for an item that was mediated ahead less than a minute ago.
    static bool doesRequireMediation(const Container& container);
    static MediationProviderRequestData createMediationProviderRequestData(const MediaContainer& container);

    /// Gives every connection the item's live flags, and its duration where the supplier has none.
    static void populateSupplierConnectionsWithItemData(MediaContainer& container);
    /// Keeps the suppliers of the transfer family in use, adaptive HTTP or not. True when any was removed.
    static bool removeUnusedProtocols(MediaContainer& container);
};

} // namespace playback
