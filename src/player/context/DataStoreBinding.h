#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/base/Value.h"

#include <functional>

namespace player {

class IDataStore;

/// One callback bound to one key. The store owns it; it may outlive the store.
class DataStoreBinding final : public runtime::EventDispatcher {
public:
    /// An `ErrorEvent`: the callback failed.
    static constexpr std::string_view BINDING_ERROR = "BindingError";

    /// Converts the stored value and calls the callback with it.
    using Delivery = std::function<void(const runtime::Value&)>;

    DataStoreBinding(
        std::weak_ptr<IDataStore> store, std::string_view key, runtime::CallbackIdentity callback, Delivery deliver);

    const std::string& key() const { return _key; }
    const runtime::CallbackIdentity& callback() const { return _callback; }

    void destroy();
    /// A failure becomes `BINDING_ERROR`, or is thrown on when nobody listens for that.
    void invokeCallback(const runtime::Value& value);

private:
    std::weak_ptr<IDataStore> _store;
    std::string _key;
    runtime::CallbackIdentity _callback;
    Delivery _deliver;
};

} // namespace player
