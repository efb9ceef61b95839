#pragma once

#include "playback/model/SupplierData.h"

namespace playback {

struct Item;

/// What playback needs to know of an item. A text that was not given is empty.
struct ItemData {
    static std::shared_ptr<ItemData> of(const Item& item);

    std::string id;
    /// The version identifier.
    std::string identifier;
    /// One of `ItemKinds`.
    std::string kind;
    std::string group;
    std::string availabilityClass;
    /// In seconds.
    double duration = runtime::NaN;
    bool isLive = false;
    bool isLiveRewind = false;
    bool simulcast = false;

    /// These two go to media selection, and only a playlist object gives them. The token is a secret.
    std::string samltoken;
    double ceiling = runtime::NaN;
};

/// One playable item with its streams. Many parts share one container and each of them destroys it, so a
/// holder can find `itemData` and `currentSupplierData` null.
struct MediaContainer {
    std::shared_ptr<ItemData> itemData;
    /// In fail-over order, once validated. Empty while the item waits for media selection.
    SupplierList supplierData;
    /// The element of the list that the connection provider chose, and the index of its connection in use.
    std::shared_ptr<SupplierData> currentSupplierData;
    std::int32_t currentStreamIndex = 0;
    std::string captionsURL;
    /// The version identifier to send to media selection; empty when the item brings its own media.
    std::string mediatorIdentifer;
    /// The `runtime::uptimeMs` at which the item was mediated ahead of its turn; -1 when it was not.
    double mediatedTime = -1;

    void destroy();
};

using ContainerList = std::vector<std::shared_ptr<MediaContainer>>;

} // namespace playback
