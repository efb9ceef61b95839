#pragma once

#include "core/Version.h"
#include "runtime/base/Value.h"

namespace player {

/// Reports errors and plug-in loads to the event-logging service. A report is the path of one GET.
struct PexaLogger {
    static constexpr std::string_view PRODUCT = "duvadarerovo";
    static constexpr std::string_view COMPONENT_NAME = "pellmora";
    static constexpr std::string_view COMPONENT_VERSION = core::edition::Version::VERSION_STRING;

    /// Settings, written at start-up. An empty base stands for the deployment's.
    static bool ENABLED;
    static std::string PEXA_BASE_URL;
    static std::string DEVICE_TYPE;

    /// Also sends a usage beacon. Gives the report's URL, whether enabled or not, or the empty text once
    /// the code has been reported too often.
    static std::string logError(
        int code, std::string_view message = {}, std::string_view detail = {}, std::string_view errorType = "error");
    static std::string trackPlugin(std::string_view pluginURL, bool unLoaded = false);

    static void setSessionId(std::string_view id);
    static void updateProgrammeId(std::string_view id);
    /// A record with "cdn", "bitrate" and "transferFormat", which later reports read.
    static void updateMetadata(const runtime::Value& record);

    /// Releases the loader only.
    static void destroy();
    /// Back to the state in which the process started.
    static void reset();
};

} // namespace player
