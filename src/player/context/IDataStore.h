#pragma once

#include "player/context/DataKey.h"
#include "player/context/DataStoreBinding.h"

namespace player {

/// The player's shared state: values under keys, and bindings that are called when a key is set.
/// Calls are synchronous and nest. After a nested write to the same key, the remaining bindings of the
/// outer write still get the outer value. A failing callback is logged to the host and stops nothing.
class IDataStore : public virtual runtime::Object {
public:
    template <class T>
    using Observer = std::type_identity_t<runtime::Callback<const T&>>;
    template <class Record>
    using Updater = std::type_identity_t<runtime::Callback<Record&>>;

    /// Calls back at once when the key holds a value, also when the callback was bound already.
    template <class T>
    std::shared_ptr<DataStoreBinding> bind(DataKey<T> key, const Observer<T>& callback)
    {
        return addBinding(key.name, callback, [callback](const runtime::Value& value) { callback(value.as<T>()); });
    }

    template <class Record>
    std::shared_ptr<DataStoreBinding> bind(RecordKey<Record> key, const Observer<std::shared_ptr<Record>>& callback)
    {
        return addBinding(
            key.name, callback, [callback](const runtime::Value& value) { callback(required<Record>(value)); });
    }

    template <class T>
    void unbind(DataKey<T> key, const Observer<T>& callback)
    {
        removeBinding(key.name, callback);
    }

    /// Forgets every value and every binding.
    virtual void destroy() = 0;

    /// Null when the key was never set.
    virtual runtime::Value getData(std::string_view key) const = 0;
    virtual bool hasData(std::string_view key) const = 0;
    /// Stores and fires when the key is new, the value differs loosely from the stored one, or `forceSet` holds.
    virtual void setData(std::string_view key, const runtime::Value& value, bool forceSet = false) = 0;

    /// A value of the wrong type reads like a key that was never set.
    template <class T>
    T getData(DataKey<T> key) const
    {
        try {
            return getData(key.name).template as<T>();
        } catch (const runtime::TypeError&) {
            return {};
        }
    }

    template <class T>
    bool hasData(DataKey<T> key) const
    {
        return hasData(key.name);
    }

    template <class T>
    void setData(DataKey<T> key, const std::type_identity_t<T>& value, bool forceSet = false)
    {
        setData(key.name, value, forceSet);
    }

    /// As soon as the key holds a value, lets the updater change it in place and sets it again, forced.
    template <class Record>
    void updateObject(RecordKey<Record> key, const Updater<Record>& updater)
    {
        updateOnce(key.name, [updater](const runtime::Value& value) { updater(*required<Record>(value)); });
    }

protected:
    friend class DataStoreBinding;
    using Delivery = DataStoreBinding::Delivery;

    virtual std::shared_ptr<DataStoreBinding> addBinding(
        std::string_view key, const runtime::CallbackIdentity& callback, Delivery deliver) = 0;
    virtual void removeBinding(std::string_view key, const runtime::CallbackIdentity& callback) = 0;
    virtual void updateOnce(std::string_view key, Delivery update) = 0;

private:
    template <class Record>
    static std::shared_ptr<Record> required(const runtime::Value& value)
    {
        if (auto record = value.as<std::shared_ptr<Record>>())
            return record;
        throw runtime::TypeError("the record is missing");
    }
};

} // namespace player
