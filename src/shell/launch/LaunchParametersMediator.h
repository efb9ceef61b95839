#pragma once

#include "runtime/base/Object.h"
#include "shell/launch/LaunchParameters.h"

namespace shell {

class ConfigurationFile;
class INativeExtensionMediator;

/// Holds the current launch store, which only a launch with a new playlist replaces. Before the first launch and
/// after `destroy` it reads as empty.
class LaunchParametersMediator final : public runtime::Object {
public:
    explicit LaunchParametersMediator(std::shared_ptr<INativeExtensionMediator> nativeExtensionMediator);

    /// A web intent has its launch string in the first argument; for any other, the native part holds it.
    void setParameters(const std::vector<std::string>& arguments, bool isWebIntent = true);
    bool isFirstLaunch() const { return _firstLaunch; }
    bool hasUpdatedPlaylist() const { return _hasUpdatedPlaylist; }

    runtime::Value getValue(std::string_view key) const { return _launchParameters.getValue(key); }
    bool hasValue(std::string_view key) const { return _launchParameters.hasValue(key); }
    bool getValueAsBoolean(std::string_view key) const { return _launchParameters.getValueAsBoolean(key); }
    runtime::Value getValueOrDefault(std::string_view key, const runtime::Value& fallback) const
    {
        return _launchParameters.getValueOrDefault(key, fallback);
    }
    void setValue(std::string_view key, const runtime::Value& value) { _launchParameters.setValue(key, value); }
    runtime::Value keyValueStore() const { return _launchParameters.keyValueStore(); }
    int itemCount() const { return _launchParameters.itemCount(); }
    runtime::Value uiOptions() const { return _launchParameters.uiOptions(); }

    /// Fits the store to the device: its media set, mediation URLs, quality and bitrate caps. The caps of one
    /// store move only once, however often this runs.
    void overrideMediaSet(ConfigurationFile& configuration, std::string_view screenClass);

    void destroy();

private:
    bool bringsNewPlaylist(const LaunchParameters& launched) const;
    std::string getMediasetClass() const;
    void chooseMediaSet(const ConfigurationFile& configuration, std::string_view screenClass, bool isCellular);
    void adjustBitrateCaps(std::string_view screenClass);

    const std::shared_ptr<INativeExtensionMediator> _nativeExtensionMediator;
    LaunchParameters _launchParameters;
    bool _launched = false;
    bool _firstLaunch = true;
    bool _hasUpdatedPlaylist = false;
    bool _capsAdjusted = false;
};

} // namespace shell
