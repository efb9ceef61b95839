#include "playback/model/MediaContainer.h"

#include "playback/model/Playlist.h"
#include "runtime/base/Object.h"

namespace playback {

std::shared_ptr<ItemData> ItemData::of(const Item& item)
{
    return std::make_shared<ItemData>(ItemData{
        .id = item.id.value_or(""),
        .identifier = item.identifier,
        .kind = item.kind,
        .group = item.group.value_or(""),
        .availabilityClass = item.availabilityClass.value_or(""),
        .duration = item.duration,
        .isLive = item.live,
        .isLiveRewind = item.liveRewind,
        .simulcast = item.simulcast,
    });
}

void MediaContainer::destroy()
{
    runtime::release(currentSupplierData);
    supplierData.clear();
    itemData.reset();
}

} // namespace playback
