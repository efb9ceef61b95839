#include "shell/config/ConfigurationRecords.h"

#include "runtime/base/Text.h"

#include <algorithm>

namespace shell {

ApplicationLink ApplicationLink::createFromObject(const runtime::Value& data)
{
    const auto text = [&](std::string_view key) { return data[key].as<std::optional<std::string>>(); };
    return {
        .title = text("t"),
        .packageID = text("p"),
        .description = text("d"),
        .logo = text("l"),
        .url = text("m"),
        .colour = data["c"].toNumber(),
        .textColour = data["tc"].toNumber(),
        .minOSVersion = runtime::parseLeadingReal(data["mv"].toText()),
    };
}

std::string DeviceProfile::getProfileForModel(std::string_view deviceModel, std::string_view mediasetClass) const
{
    const bool listed = std::ranges::any_of(
        deviceModels, [&](const std::string& model) { return runtime::equalsIgnoringCase(model, deviceModel); });
    return listed ? profiles[mediasetClass].as<std::string>() : std::string();
}

} // namespace shell
