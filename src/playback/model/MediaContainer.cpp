#include "playback/model/MediaContainer.h"

#include "runtime/base/Object.h"

namespace playback {

void MediaContainer::destroy()
{
    runtime::release(currentSupplierData);
    supplierData.clear();
    itemData.reset();
}

} // namespace playback
