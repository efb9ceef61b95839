/*
 * Keeps the remote configuration as a parsed value and answers lookups from it. Text comes from
 * the cookie or from a download, and both go through read, which replaces the value only if the
 * text parses and then sends LOADED or FAIL. The media set lookups work in steps: a device model
 * or type gives a profile name, and the profile and the connection give the media set and its
 * mediator URL. Missing entries turn into empty texts, empty lists or no media set, so callers
 * test for those and not for errors.
 */
#include "shell/config/ConfigurationFile.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Text.h"
#include "runtime/data/Json.h"
#include "runtime/net/UrlLoader.h"
#include "shell/config/SettingsCookie.h"
#include "shell/utils/Logger.h"

namespace shell {

using runtime::Value;

namespace {

std::string textOf(const Value& value)
{
    return value.truthy() ? value.toText() : std::string();
}

// Gives the list by value, so the loops below keep their elements after the temporary value they
// came from is gone. Anything but a list counts as empty.
runtime::List elementsOf(const Value& value)
{
    return value.isList() ? *value.asList() : runtime::List();
}

} // namespace

// The deployment's host serves until setHost replaces it.
ConfigurationFile::ConfigurationFile(std::shared_ptr<SettingsCookie> cookie)
    : _cookie(std::move(cookie))
    , _host(runtime::Deployment::current().text("hosts.mediaSelection"))
{
}

void ConfigurationFile::destroy()
{
    _download.removeAllListeners();
}

// Sends LOADED or FAIL just as a download does, and nothing when no text is stored. ConfigLoader
// calls it before it listens to this file, so the kept copy does not end a run.
void ConfigurationFile::loadFromCache()
{
    if (_cookie->configFileStored())
        read(_cookie->configFile());
}

void ConfigurationFile::load(const std::shared_ptr<runtime::UrlLoader>& loader, std::string_view url)
{
    _download = core::EventHandler(loader);
    // Both listeners are in place before the load starts, so that no outcome is missed.
    _download.add(runtime::Event::COMPLETE, {this, &ConfigurationFile::onDownloaded});
    _download.add(runtime::IoErrorEvent::IO_ERROR, {this, &ConfigurationFile::onDownloadFailed});
    loader->load({std::string(url)});
}

void ConfigurationFile::onDownloaded(const runtime::Event& event)
{
    _download.removeAllListeners();
    const auto text = dynamic_cast<const runtime::UrlLoader&>(*event.target()).text();
    _cookie->setConfigFile(text);
    read(text);
}

void ConfigurationFile::onDownloadFailed()
{
    _download.removeAllListeners();
    // A failed download with a readable kept text still ends in LOADED. FAIL is left for the case
    // where there is no kept text or it does not parse.
    if (_cookie->configFileStored())
        read(_cookie->configFile());
    else
        dispatchEvent(ConfigurationFileEvent(ConfigurationFileEvent::FAIL));
}

void ConfigurationFile::read(std::string_view text)
{
    const auto configuration = runtime::parseJson(text);
    // On a text that does not parse, the earlier configuration stays and goes on answering
    // lookups.
    if (configuration)
        _configuration = *configuration;
    dispatchEvent(
        ConfigurationFileEvent(configuration ? ConfigurationFileEvent::LOADED : ConfigurationFileEvent::FAIL));
}

std::string ConfigurationFile::getAsString(std::string_view key) const
{
    return textOf(_configuration[key]);
}

Value ConfigurationFile::getAsObject(std::string_view key) const
{
    const auto value = _configuration[key];
    return value.truthy() ? value : nullptr;
}

std::vector<std::string> ConfigurationFile::getPlugins(std::string_view identifier) const
{
    const auto set = getAsObject("plugins")[identifier];
    // The set is one text with commas: "a,b" gives "a" and "b". A list in its place gives no
    // plug-ins.
    return set.isText() && set.truthy() ? runtime::split(set.toText(), ",") : std::vector<std::string>();
}

std::vector<ApplicationLink> ConfigurationFile::getApplicationLinks() const
{
    std::vector<ApplicationLink> links;
    for (const auto& entry : elementsOf(getAsObject("applicationLinks")))
        links.push_back(ApplicationLink::createFromObject(entry));
    return links;
}

std::vector<DeviceProfile> ConfigurationFile::getSupportedDevices() const
{
    std::vector<DeviceProfile> devices;
    for (const auto& entry : elementsOf(getAsObject("supported_devices"))) {
        auto& device = devices.emplace_back(DeviceProfile{.profiles = entry["profile"]});
        for (const auto& model : elementsOf(entry["build_model"]))
            device.deviceModels.push_back(model.toText());
    }
    return devices;
}

std::string ConfigurationFile::getProfileForModel(std::string_view deviceModel, std::string_view mediasetClass) const
{
    // The first entry that names a profile wins, so the order of the devices in the file matters.
    for (const auto& device : getSupportedDevices()) {
        if (auto name = device.getProfileForModel(deviceModel, mediasetClass); !name.empty())
            return name;
    }
    return {};
}

std::string ConfigurationFile::getProfileForDevice(std::string_view deviceType, std::string_view mediasetClass) const
{
    const auto profiles = getAsObject("profiles");
    // The fallback works for each media set class, not for the whole device type. If "tablet" has
    // only "live" and "default" has "live" and "vod", a tablet gets its own "live" but the default
    // "vod".
    const auto own = profiles[deviceType][mediasetClass];
    return textOf(own.truthy() ? own : profiles["default"][mediasetClass]);
}

std::optional<DeviceMediaSet> ConfigurationFile::getMediaSetForModel(
    std::string_view deviceModel, bool isCellular, std::string_view mediasetClass) const
{
    return mediaSetOf(getProfileForModel(deviceModel, mediasetClass), isCellular);
}

std::optional<DeviceMediaSet> ConfigurationFile::getMediaSetForDeviceType(
    std::string_view deviceType, bool isCellular, std::string_view mediasetClass) const
{
    return mediaSetOf(getProfileForDevice(deviceType, mediasetClass), isCellular);
}

std::optional<DeviceMediaSet> ConfigurationFile::getConfigMediaSet(
    std::string_view deviceModel, std::string_view deviceType, bool isCellular, std::string_view mediasetClass) const
{
    Logger::log("Brennock", "Model: " + std::string(deviceModel));
    // Moves on to the device type only when the model leads to no existing profile. A profile
    // without a media set for this connection still counts as found.
    if (auto mediaSet = getMediaSetForModel(deviceModel, isCellular, mediasetClass))
        return mediaSet;
    Logger::log("Brennock", "Type: " + std::string(deviceType));
    return getMediaSetForDeviceType(deviceType, isCellular, mediasetClass);
}

std::optional<DeviceMediaSet> ConfigurationFile::mediaSetOf(std::string_view profileName, bool isCellular) const
{
    const auto profile = getAsObject("mediaProfiles")[profileName];
    // An empty name means that no profile was found, and a name may also point to a profile the
    // file lacks. Both give nothing, which lets getConfigMediaSet try the next way.
    if (profileName.empty() || !profile.truthy())
        return std::nullopt;

    const auto mediaSet = textOf(profile[isCellular ? "mediaset_cellular" : "mediaset_wifi"]);
    auto mediator = textOf(profile[isCellular ? "mediator_cellular" : "mediator_wifi"]);
    // The mediator at the top of the file serves profiles that name none for this connection.
    if (mediator.empty())
        mediator = getAsString("mediator");
    // Only the first mark of each kind is filled. Mediator "{host}/s/{mediaset}" with media set
    // "tv" and host "h" becomes "{host}/s/tv", then "h/s/tv".
    mediator = runtime::replaceFirst(mediator, "{mediaset}", mediaSet);
    return DeviceMediaSet{runtime::replaceFirst(mediator, "{host}", _host), mediaSet};
}

} // namespace shell
