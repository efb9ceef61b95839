#pragma once

#include "runtime/base/Time.h"

#include <string>
#include <string_view>

namespace runtime {
class Application;
}

namespace shell {

class INativeExtensionMediator;

/// The app's name and version, and the addresses that serve when no launch or policy names trusted ones.
struct ApplicationDefaults {
    /// How long the controls stay without any input.
    static constexpr runtime::Milliseconds UX_TIMEOUT{5000};
    static constexpr std::string_view LOG_TAG = "zumet";
    static constexpr std::string_view APP_TYPE = "mobile-app";

    /// Fills the values below.
    static void init(bool isAmazon, const runtime::Application& application, INativeExtensionMediator& device);

    static inline std::string APP_NAME;
    static inline std::string APP_VERSION;
    /// The device's model.
    static inline std::string DEVICE_TYPE = "-";
    static inline std::string DAX_BASE_URL;
    static inline std::string CONFIG_BASE_URL;
    static inline std::string POLICY_FILE_URL;
    static inline std::string CONFIG_FILE_URL;
    /// The store's page of the maker's other apps.
    static inline std::string MORE_STORE_URL;
};

} // namespace shell
