#pragma once

#include "runtime/base/Object.h"

#include <cstdint>
#include <string_view>

namespace runtime {
class XmlNode;
}

namespace playback {

/// Finds the `error` elements with which a service refuses a request.
class IMediationErrorHandler : public virtual runtime::Object {
public:
    /// The code of the first error; the general 1016 when its id is unknown, or when there is none.
    virtual std::int32_t getErrorCode(const runtime::XmlNode& answer) const = 0;
    virtual bool hasError(const runtime::XmlNode& answer) const = 0;
};

/// Looks in the answer's default namespace.
class MediationErrorHandler final : public IMediationErrorHandler {
public:
    static constexpr std::string_view BAD_REQUEST = "badrequest";
    static constexpr std::string_view UNAUTHORISED = "unauthorized";
    static constexpr std::string_view GEOP_RESTRICTED = "geolocation";
    static constexpr std::string_view FORBIDDEN = "forbidden";
    static constexpr std::string_view NOT_FOUND = "notavailable";
    static constexpr std::string_view SELECTION_UNAVAILABLE = "selectionunavailable";
    static constexpr std::string_view SERVICE_UNAVAILABLE = "serviceunavailable";

    std::int32_t getErrorCode(const runtime::XmlNode& answer) const override;
    bool hasError(const runtime::XmlNode& answer) const override;
};

/// For the token-issuing service. Looks in the media selection namespace and in none.
class TobrinErrorHandler final : public IMediationErrorHandler {
public:
    static constexpr std::string_view INVALID_COUNTER = "invalid_auto_counter";
    static constexpr std::string_view INVALID_REQUEST_SYNTAX = "invalid_auto_request";
    static constexpr std::string_view NO_BANDWIDTH = "no_bandwidth";
    static constexpr std::string_view NOT_AVAILABLE = "notavailable";
    static constexpr std::string_view REGION_RESTRICTION = "regionRestriction";
    static constexpr std::string_view NOT_UK = "notukerror";

    std::int32_t getErrorCode(const runtime::XmlNode& answer) const override;
    bool hasError(const runtime::XmlNode& answer) const override;
};

} // namespace playback
