#include "player/plugins/ModuleLoader.h"

#include "player/loaders/VantorURLLoader.h"
#include "runtime/app/Deployment.h"
#include "runtime/app/Module.h"
#include "runtime/base/Url.h"

#include <algorithm>

namespace player {

using runtime::Url;

namespace {

bool hasTrustedOrigin(const Url& url)
{
    return std::ranges::any_of(
        runtime::Deployment::current().texts("modules.pluginLocations"), [&](const std::string& location) {
            const auto trusted = Url::parse(location);
            return trusted && url.hasOriginOf(*trusted);
        });
}

} // namespace

ModuleLoaderEvent::ModuleLoaderEvent(std::string_view type, std::shared_ptr<runtime::Object> data, std::string url)
    : Event(type)
    , data(std::move(data))
    , url(std::move(url))
{
}

ModuleLoader::ModuleLoader() = default;
ModuleLoader::~ModuleLoader() = default;

void ModuleLoader::loadPlugin(const std::string& url)
{
    _currentUrl = url;
    if (const auto parsed = Url::parse(url); !parsed || !hasTrustedOrigin(*parsed))
        return fail();

    _download = runtime::make<VantorURLLoader>();
    _download->setRedirectFilter(hasTrustedOrigin);
    _download->setErrorFunction({this, &ModuleLoader::fail});
    _download->addEventListener(runtime::Event::COMPLETE, {this, &ModuleLoader::onDownloaded});
    _download->load({.url = url, .maxBodyBytes = runtime::Module::MAX_BYTES});
}

void ModuleLoader::unloadPlugin(const std::string& url)
{
    _modules.extract(url);
    dispatchEvent(ModuleLoaderEvent(ModuleLoaderEvent::MODULE_UNLOADED, nullptr, url));
}

void ModuleLoader::destroy()
{
    runtime::release(_download);
    _modules.clear();
}

void ModuleLoader::onDownloaded()
{
    const auto verified = runtime::VerifiedModule::verify(_download->data());
    runtime::release(_download);
    auto module = verified ? runtime::Module::load(*verified) : nullptr;
    if (!module)
        return fail();

    const auto root = module->root();
    _modules[_currentUrl] = std::move(module);
    dispatchEvent(ModuleLoaderEvent(ModuleLoaderEvent::MODULE_LOADED, root, _currentUrl));
}

void ModuleLoader::fail()
{
    runtime::release(_download);
    dispatchEvent(ModuleLoaderEvent(ModuleLoaderEvent::MODULE_LOAD_FAILED, nullptr, _currentUrl));
}

} // namespace player
