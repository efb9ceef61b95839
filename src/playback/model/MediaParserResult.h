#pragma once

#include "playback/model/SupplierData.h"

#include <optional>

namespace playback {

/// The expiries in an answer of media selection: one entry for each connection that carries the value.
struct ReAuthExpiryData {
    /// How long the authorisation lives, in seconds; never 0.
    std::vector<double> authExpiresOffsetArray;
    /// When the authorisation ends, and when the media does (ISO 8601).
    std::vector<std::string> authExpiresArray;
    std::vector<std::string> expiresArray;
};

struct MediaParserResult {
    /// The suppliers, in order of first appearance.
    SupplierList mediaArray;
    std::string captionsUrl;
    /// The token of a token-issuing answer.
    std::string tobrinAuthString;
    /// Only when some connection carries an offset.
    std::optional<ReAuthExpiryData> reAuthExpiryData;
};

} // namespace playback
