#include "shell/launch/LaunchParametersMediator.h"

#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/launch/LaunchConstants.h"
#include "shell/launch/LaunchParametersParser.h"
#include "shell/native/INativeExtensionMediator.h"
#include "shell/native/NativeConstants.h"
#include "shell/utils/DeviceType.h"
#include "shell/utils/Logger.h"

namespace shell {

using Key = LaunchConstants;

namespace {

struct BitrateCap {
    std::string_view key;
    double tabletKbps;
    /// Elsewhere the cap gives way a little, so that a stream close to it still passes.
    double marginKbps;
};

constexpr BitrateCap BITRATE_CAPS[] = {{Key::BITRATE_CEILING, 1600, 30}, {Key::BITRATE_FLOOR, 1300, -30}};

} // namespace

LaunchParametersMediator::LaunchParametersMediator(std::shared_ptr<INativeExtensionMediator> nativeExtensionMediator)
    : _nativeExtensionMediator(std::move(nativeExtensionMediator))
{
}

void LaunchParametersMediator::setParameters(const std::vector<std::string>& arguments, bool isWebIntent)
{
    auto launched = LaunchParametersParser::getParameters(
        isWebIntent ? arguments.at(0) : _nativeExtensionMediator->getLaunchParameters());

    _firstLaunch = !std::exchange(_launched, true);
    _hasUpdatedPlaylist = _firstLaunch || bringsNewPlaylist(launched);
    if (_hasUpdatedPlaylist) {
        _launchParameters = std::move(launched);
        _capsAdjusted = false;
    }
}

bool LaunchParametersMediator::bringsNewPlaylist(const LaunchParameters& launched) const
{
    const auto differs = [&](std::string_view key) {
        const auto value = launched.getValue(key);
        return !value.isNullOrAbsent() && !value.looselyEquals(getValue(key));
    };
    return differs(Key::PLAYLIST_URL) || differs(Key::PLAYLIST_OBJECT);
}

void LaunchParametersMediator::overrideMediaSet(ConfigurationFile& configuration, std::string_view screenClass)
{
    if (!_launched)
        return;
    if (hasValue(Key::MEDIATOR_HOST))
        configuration.setHost(getValue(Key::MEDIATOR_HOST).toText());

    const auto connection = _nativeExtensionMediator->getConnectionType();
    Logger::log("LaunchParametersMediator", "Connection: " + connection);
    const bool isCellular = connection != ConnectionType::UNKNOWN && connection != ConnectionType::WIFI;
    if (isCellular) {
        setValue(Key::STARTING_QUALITY, "30");
        setValue(Key::QUALITY, "low");
    }

    chooseMediaSet(configuration, screenClass, isCellular);
    if (getValueAsBoolean(Key::ALLOW_MAIN_PROFILE))
        adjustBitrateCaps(screenClass);

    if (hasValue(Key::SAML_MEDIATION_URL)) {
        const auto mediaSet = runtime::encodePathSegment(getValue(Key::MEDIA_SET).toText());
        setValue(Key::SAML_MEDIATION_URL,
            runtime::replaceFirst(getValue(Key::SAML_MEDIATION_URL).toText(), "{mediaset}", mediaSet));
    }
}

std::string LaunchParametersMediator::getMediasetClass() const
{
    return getValueOrDefault(Key::MEDIASET_CLASS, "default").toText();
}

void LaunchParametersMediator::chooseMediaSet(
    const ConfigurationFile& configuration, std::string_view screenClass, bool isCellular)
{
    const auto prefix = getValueAsBoolean(Key::ALLOW_MAIN_PROFILE) ? std::string_view() : DeviceType::DEFAULT;
    const auto deviceType = std::string(prefix) + std::string(screenClass);
    const auto found = configuration.getConfigMediaSet(
        _nativeExtensionMediator->getModelName(), deviceType, isCellular, getMediasetClass());
    if (found) {
        setValue(Key::MEDIA_SET, found->mediaSet);
        setValue(Key::MEDIATION_URL, found->mediator);
    }
}

void LaunchParametersMediator::adjustBitrateCaps(std::string_view screenClass)
{
    if (std::exchange(_capsAdjusted, true))
        return;
    for (const auto& [key, tabletKbps, marginKbps] : BITRATE_CAPS) {
        if (hasValue(key))
            setValue(key, screenClass == DeviceType::TABLET ? tabletKbps : getValue(key).toNumber() + marginKbps);
    }
}

void LaunchParametersMediator::destroy()
{
    _launched = _firstLaunch = _hasUpdatedPlaylist = false;
    _launchParameters = {};
}

} // namespace shell
