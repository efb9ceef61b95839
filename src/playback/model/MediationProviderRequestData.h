#pragma once

#include "runtime/base/Number.h"

#include <optional>

namespace playback {

/// The stream for which the token-issuing service is asked for a token.
struct TobrinRequestProperties {
    std::string application;
    std::string identifier;
    std::string kind;
    std::string server;
    std::string tokenIssuer;
};

/// What media selection needs to know of one item: the properties for a token, or else the version id.
struct MediationProviderRequestData {
    std::optional<TobrinRequestProperties> tobrinRequestProperties;
    std::string vpid;
    std::string samltoken;
    /// NaN and 0 are none.
    double ceiling = runtime::NaN;
};

} // namespace playback
