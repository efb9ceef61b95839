#pragma once

#include "runtime/base/Value.h"

namespace shell {

/// One of the maker's other apps. What the configuration leaves out is nothing, or NaN.
struct ApplicationLink {
    static ApplicationLink createFromObject(const runtime::Value& data);

    std::optional<std::string> title;
    std::optional<std::string> packageID;
    std::optional<std::string> description;
    /// The URL of an image.
    std::optional<std::string> logo;
    /// Its link in the store.
    std::optional<std::string> url;
    double colour = runtime::NaN;
    double textColour = runtime::NaN;
    /// The two flags are not in the file: whoever lists the apps sets them.
    bool isInstalled = false;
    double minOSVersion = runtime::NaN;
    bool isAvailableForDevice = false;
};

/// Device models that share their media profiles.
struct DeviceProfile {
    /// Empty unless the model is listed, in any letter case, and the class has a profile.
    std::string getProfileForModel(std::string_view deviceModel, std::string_view mediasetClass) const;

    std::vector<std::string> deviceModels;
    /// From media-set class to profile name.
    runtime::Value profiles;
};

struct DeviceMediaSet {
    /// The media selection URL, with its media set and host filled in.
    std::string mediator;
    std::string mediaSet;
};

} // namespace shell
