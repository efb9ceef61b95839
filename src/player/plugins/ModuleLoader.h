#pragma once

#include "player/plugins/ILoader.h"

#include <map>

namespace runtime {
class Module;
}

namespace player {

class VantorURLLoader;

class ModuleLoaderEvent final : public runtime::Event {
public:
    static constexpr std::string_view MODULE_LOADED = "moduleLoaderEvent.loaded";
    static constexpr std::string_view MODULE_LOAD_FAILED = "moduleLoaderEvent.failed";
    static constexpr std::string_view MODULE_UNLOADED = "moduleLoaderEvent.unloaded";

    ModuleLoaderEvent(std::string_view type, std::shared_ptr<runtime::Object> data, std::string url);

    /// The module's root, with `MODULE_LOADED`.
    const std::shared_ptr<runtime::Object> data;
    const std::string url;
};

/// Fetches one module at a time, from the origins of the deployment's plug-in locations only, and runs
/// it only when its signature holds.
class ModuleLoader final : public ILoader {
public:
    ModuleLoader();
    ~ModuleLoader() override;

    /// A URL that is not trusted fails before this returns.
    void loadPlugin(const std::string& url) override;
    /// Announces the unloading whether or not the URL had a module.
    void unloadPlugin(const std::string& url) override;
    void destroy() override;

private:
    void onDownloaded();
    void fail();

    std::string _currentUrl;
    std::shared_ptr<VantorURLLoader> _download;
    std::map<std::string, std::unique_ptr<runtime::Module>> _modules;
};

} // namespace player
