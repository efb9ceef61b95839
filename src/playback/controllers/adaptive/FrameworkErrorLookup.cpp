/*
 * Turns a failure of the adaptive player into one of the library's error codes by searching a
 * fixed table from the top.
 */
#include "playback/controllers/adaptive/FrameworkErrorLookup.h"

namespace playback {

namespace {

using runtime::MediaError;

// Each condition has a single row, so the order of the rows does not affect the result. A
// condition without a row still compiles and is reported as DEFAULT_FRAMEWORK_CODE, so a new one
// that needs its own code must be added here.
constexpr std::pair<MediaError, std::int32_t> CODES[] = {
    {MediaError::Io, ErrorCodes::error_4010},
    {MediaError::Security, ErrorCodes::error_4011},
    {MediaError::Async, ErrorCodes::error_4012},
    {MediaError::Argument, ErrorCodes::error_4013},
    {MediaError::UrlSchemeInvalid, ErrorCodes::error_4014},
    {MediaError::HttpClientError, ErrorCodes::error_4015},
    {MediaError::ElementLoadFailed, ErrorCodes::error_4016},
    {MediaError::PluginVersionInvalid, ErrorCodes::error_4017},
    {MediaError::PluginImplementationInvalid, ErrorCodes::error_4018},
    {MediaError::SoundPlayFailed, ErrorCodes::error_4019},
    {MediaError::ConnectionRejected, ErrorCodes::error_4020},
    {MediaError::ConnectionApplicationInvalid, ErrorCodes::error_4021},
    {MediaError::ConnectionFailed, ErrorCodes::error_4022},
    {MediaError::ConnectionTimedOut, ErrorCodes::error_4023},
    {MediaError::StreamPlayFailed, ErrorCodes::error_4024},
    {MediaError::StreamNotFound, ErrorCodes::error_4025},
    {MediaError::FileStructureInvalid, ErrorCodes::error_4026},
    {MediaError::NoSupportedTrack, ErrorCodes::error_4027},
    {MediaError::DrmUpdateFailed, ErrorCodes::error_4028},
    {MediaError::DvrSubscriptionFailed, ErrorCodes::error_4029},
    {MediaError::DvrContentOffline, ErrorCodes::error_4030},
    {MediaError::DvrStreamInfoFailed, ErrorCodes::error_4031},
    {MediaError::ManifestInvalid, ErrorCodes::error_4032},
};

} // namespace

// StreamNotFound, for example, is compared row by row until it meets its own and yields
// error_4025. Running off the end of the table is a normal outcome, not a failure, and gives the
// default.
std::int32_t FrameworkErrorLookup::getInternalCode(MediaError error)
{
    for (const auto& [condition, code] : CODES) {
        if (condition == error)
            return code;
    }
    return DEFAULT_FRAMEWORK_CODE;
}

} // namespace playback
