/*
 * Declares the map-based store behind IDataStore, with one map for values and one for the bindings
 * of each key. The using declarations keep the typed overloads of the base visible beside the
 * string-keyed overrides, which would otherwise hide them.
 */
#pragma once

#include "player/context/IDataStore.h"

#include <map>

namespace player {

class DataStore final : public IDataStore {
public:
    using IDataStore::getData;
    using IDataStore::hasData;
    using IDataStore::setData;

    void destroy() override;
    runtime::Value getData(std::string_view key) const override;
    bool hasData(std::string_view key) const override;
    void setData(std::string_view key, const runtime::Value& value, bool forceSet = false) override;

private:
    using Bindings = std::vector<std::shared_ptr<DataStoreBinding>>;

    std::shared_ptr<DataStoreBinding> addBinding(
        std::string_view key, const runtime::CallbackIdentity& callback, Delivery deliver) override;
    void removeBinding(std::string_view key, const runtime::CallbackIdentity& callback) override;
    void updateOnce(std::string_view key, Delivery update) override;

    // Returns null when this key has no binding with an equal callback identity.
    std::shared_ptr<DataStoreBinding> findBinding(
        std::string_view key, const runtime::CallbackIdentity& callback) const;
    void notify(std::string_view key, runtime::Value value);
    void logBindingError(const runtime::ErrorEvent& error);

    // The transparent comparator lets lookups take a string_view without building a string.
    std::map<std::string, runtime::Value, std::less<>> _values;
    std::map<std::string, Bindings, std::less<>> _bindings;
};

} // namespace player
