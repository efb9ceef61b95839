#pragma once

#include "runtime/base/LooseRecord.h"

namespace shell {

/// The keys and values of one launch. Launched values are texts; those that the shell sets may be anything.
class LaunchParameters {
public:
    runtime::Value getValue(std::string_view key) const { return _keyValueStore->get(key); }
    /// Whether the value counts as true: the empty text does not, and the text "false" does.
    bool hasValue(std::string_view key) const { return getValue(key).truthy(); }
    /// Of all texts, only "true" is.
    bool getValueAsBoolean(std::string_view key) const;
    runtime::Value getValueOrDefault(std::string_view key, const runtime::Value& fallback) const;
    void setValue(std::string_view key, const runtime::Value& value);
    void removeValue(std::string_view key);
    bool isEqual(const LaunchParameters& other) const;

    /// The record itself, not a copy.
    runtime::Value keyValueStore() const { return _keyValueStore; }
    /// How often a key was set while it held no value.
    int itemCount() const { return _itemCount; }
    /// The player's look options.
    const runtime::Value& uiOptions() const { return _uiOptions; }
    void setUiOptions(runtime::Value options) { _uiOptions = std::move(options); }

private:
    std::shared_ptr<runtime::LooseRecord> _keyValueStore = std::make_shared<runtime::LooseRecord>();
    int _itemCount = 0;
    runtime::Value _uiOptions;
};

} // namespace shell
