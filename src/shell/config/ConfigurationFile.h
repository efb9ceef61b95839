#pragma once

#include "core/EventHandler.h"
#include "shell/config/ConfigurationRecords.h"

namespace runtime {
class UrlLoader;
}

namespace shell {

class SettingsCookie;

class ConfigurationFileEvent final : public runtime::Event {
public:
    static constexpr std::string_view LOADED = "ConfigurationFileLoaded";
    static constexpr std::string_view FAIL = "ConfigurationFileLoadFail";

    using Event::Event;
};

/// The remote file that names the player modules, the plug-in sets, the maker's other apps and each device's
/// media set. Lookups answer from the last text that could be read, and a missing key never fails.
class ConfigurationFile final : public runtime::EventDispatcher {
public:
    explicit ConfigurationFile(std::shared_ptr<SettingsCookie> cookie);

    void loadFromCache();
    /// The caller keeps the loader. When the download fails, the kept text serves.
    void load(const std::shared_ptr<runtime::UrlLoader>& loader, std::string_view url);
    bool hasContent() const { return _configuration.isRecord(); }

    /// Empty, and null, for a value that is missing or counts as false.
    std::string getAsString(std::string_view key) const;
    runtime::Value getAsObject(std::string_view key) const;
    /// The URLs of a plug-in set.
    std::vector<std::string> getPlugins(std::string_view identifier) const;
    std::vector<ApplicationLink> getApplicationLinks() const;

    /// Fills "{host}" in later lookups.
    void setHost(std::string_view host) { _host = host; }
    std::vector<DeviceProfile> getSupportedDevices() const;
    std::string getProfileForModel(std::string_view deviceModel, std::string_view mediasetClass) const;
    std::string getProfileForDevice(std::string_view deviceType, std::string_view mediasetClass) const;
    std::optional<DeviceMediaSet> getMediaSetForModel(
        std::string_view deviceModel, bool isCellular, std::string_view mediasetClass) const;
    std::optional<DeviceMediaSet> getMediaSetForDeviceType(
        std::string_view deviceType, bool isCellular, std::string_view mediasetClass) const;
    /// By model, else by device type.
    std::optional<DeviceMediaSet> getConfigMediaSet(std::string_view deviceModel, std::string_view deviceType,
        bool isCellular, std::string_view mediasetClass) const;

    void destroy();

private:
    void onDownloaded(const runtime::Event& event);
    void onDownloadFailed();
    void read(std::string_view text);
    std::optional<DeviceMediaSet> mediaSetOf(std::string_view profileName, bool isCellular) const;

    const std::shared_ptr<SettingsCookie> _cookie;
    core::EventHandler _download;
    runtime::Value _configuration;
    std::string _host;
};

} // namespace shell
