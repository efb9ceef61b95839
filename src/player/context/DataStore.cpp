/*
 * Holds the values and bindings of the player's shared state. A write goes through setData, which
 * stores the value and then notifies the key's bindings; a new binding gets the current value
 * straight away through addBinding. Failures in callbacks come back as binding errors and are
 * logged to the host.
 */
#include "player/context/DataStore.h"

#include "player/host/ExternalEvent.h"

namespace player {

using runtime::CallbackIdentity;
using runtime::Value;

void DataStore::destroy()
{
    _values.clear();
    _bindings.clear();
}

Value DataStore::getData(std::string_view key) const
{
    const auto found = _values.find(key);
    // A stored null looks the same as a missing key here; hasData tells them apart.
    return found == _values.end() ? nullptr : found->second;
}

bool DataStore::hasData(std::string_view key) const
{
    return _values.contains(key);
}

void DataStore::setData(std::string_view key, const Value& value, bool forceSet)
{
    if (!forceSet && hasData(key) && getData(key).looselyEquals(value))
        return;
    // Storing comes before notifying, so a callback that reads the key sees the new value.
    _values[std::string(key)] = value;
    notify(key, value);
}

std::shared_ptr<DataStoreBinding> DataStore::addBinding(
    std::string_view key, const CallbackIdentity& callback, Delivery deliver)
{
    // A key and callback pair has at most one binding. Binding it again returns the existing one,
    // ignores the new deliver, and still calls back if a value is present.
    auto binding = findBinding(key, callback);
    if (!binding) {
        binding = runtime::make<DataStoreBinding>(runtime::weak(this), key, callback, std::move(deliver));
        binding->addEventListener(DataStoreBinding::BINDING_ERROR, {this, &DataStore::logBindingError});

        auto& bindings = _bindings[std::string(key)];
        // Bindings whose callback no longer tests true are swept out here, when another is added
        // under the same key.
        std::erase_if(bindings, [](const auto& old) { return !old->callback(); });
        bindings.push_back(binding);
    }
    if (hasData(key))
        binding->invokeCallback(getData(key));
    return binding;
}

void DataStore::removeBinding(std::string_view key, const CallbackIdentity& callback)
{
    if (const auto binding = findBinding(key, callback))
        std::erase(_bindings.find(key)->second, binding);
}

void DataStore::updateOnce(std::string_view key, Delivery update)
{
    // Every closure is an identity of its own, so each update waits separately.
    const runtime::Callback<> oneShot(this, [] {});
    addBinding(key, oneShot, [this, key = std::string(key), oneShot, update = std::move(update)](const Value& value) {
        const auto self = runtime::shared(this);
        // The one-shot binding must go before the forced set below, or that set would call it
        // again without end.
        removeBinding(key, oneShot);
        update(value);
        // The value is normally the very one already stored, so without force the equality check
        // could swallow the notification.
        setData(key, value, true);
    });
}

std::shared_ptr<DataStoreBinding> DataStore::findBinding(std::string_view key, const CallbackIdentity& callback) const
{
    if (const auto found = _bindings.find(key); found != _bindings.end()) {
        for (const auto& binding : found->second) {
            if (binding->callback() == callback)
                return binding;
        }
    }
    return nullptr;
}

// The value is a copy because a callback may replace the one that the writer passed.
void DataStore::notify(std::string_view key, Value value) // NOLINT(performance-unnecessary-value-param)
{
    const auto found = _bindings.find(key);
    if (found == _bindings.end())
        return;

    const auto self = runtime::shared(this);
    // Callbacks may bind and unbind, so the loop walks a copy and checks that each binding is
    // still current. If the first callback removes the second binding, the second is skipped.
    for (const auto snapshot = found->second; const auto& binding : snapshot) {
        if (findBinding(binding->key(), binding->callback()) == binding)
            binding->invokeCallback(value);
    }
}

void DataStore::logBindingError(const runtime::ErrorEvent& error)
{
    ExternalEvent::log(error.text());
}

} // namespace player
