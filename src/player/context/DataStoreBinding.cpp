/*
 * Ties one callback to one key and turns exceptions from its delivery into error events. The store
 * is held weakly, so destroy does nothing once the store is gone.
 */
#include "player/context/DataStoreBinding.h"

#include "player/context/IDataStore.h"

namespace player {

DataStoreBinding::DataStoreBinding(
    std::weak_ptr<IDataStore> store, std::string_view key, runtime::CallbackIdentity callback, Delivery deliver)
    : _store(std::move(store))
    , _key(key)
    , _callback(std::move(callback))
    , _deliver(std::move(deliver))
{
}

void DataStoreBinding::destroy()
{
    // The store may hold the last other reference, so removal could otherwise delete this object
    // mid-call.
    const auto self = runtime::shared(this);
    if (const auto store = _store.lock())
        store->removeBinding(_key, _callback);
}

void DataStoreBinding::invokeCallback(const runtime::Value& value)
{
    if (!_callback)
        return;
    // The callback may unbind itself; self keeps _deliver alive while it is still running.
    const auto self = runtime::shared(this);
    try {
        _deliver(value);
    } catch (const std::exception& error) {
        if (!hasEventListener(BINDING_ERROR))
            throw;
        dispatchEvent(runtime::ErrorEvent(BINDING_ERROR, "key:" + _key + " - " + error.what()));
    }
}

} // namespace player
