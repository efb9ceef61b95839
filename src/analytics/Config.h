#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace analytics {

struct ThrummConfigKeys {
    static constexpr std::string_view THRUMM_ENABLED = "enabled";
    static constexpr std::string_view THRUMM_DEBUG = "debug";
    static constexpr std::string_view THRUMM_TRACE = "trace";
    static constexpr std::string_view THRUMM_DEVICE_ID = "device_id";
    static constexpr std::string_view ORDWYN_API_KEY = "ordwyn.apikey";
    static constexpr std::string_view THRUMM_CACHE_MODE = "cache_mode";
    static constexpr std::string_view CS_ENABLED = "comscore.enabled";
    static constexpr std::string_view CS_URL = "comscore.url";
    static constexpr std::string_view CS_SITE = "comscore.site";
    static constexpr std::string_view RUM_ENABLED = "rum.enable";
    static constexpr std::string_view RUM_URL = "rum.url";
    static constexpr std::string_view SPRING_ENABLED = "spring.enable";
};

/// Settings by `ThrummConfigKeys`. A key can be there without a value, and so override a default with nothing.
class Config {
public:
    using Setting = std::optional<std::string>;

    Config() = default;
    Config(std::initializer_list<std::pair<std::string_view, Setting>> settings);

    bool has(std::string_view key) const { return _settings.contains(key); }
    Setting find(std::string_view key) const;
    /// Empty without a value.
    std::string text(std::string_view key) const { return find(key).value_or(""); }
    /// Exactly "true".
    bool isTrue(std::string_view key) const { return find(key) == "true"; }
    /// Whether the value is more than white space. With `debug`, it throws an `ArgumentError` that calls the
    /// setting by that name instead of answering false.
    bool require(std::string_view key, std::string_view name, bool debug) const;

    void set(std::string_view key, Setting value);
    void overrideWith(const Config& other);

private:
    std::map<std::string, Setting, std::less<>> _settings;
};

} // namespace analytics
