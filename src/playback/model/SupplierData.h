#pragma once

#include "runtime/base/Number.h"

#include <memory>
#include <vector>

namespace playback {

/// The share of the weighted first choice, in percent, that falls to one supplier.
struct PriorityRange {
    std::uint32_t low = 0;
    std::uint32_t high = 0;

    bool operator==(const PriorityRange&) const = default;
};

/// One stream of one supplier at one bitrate. A text that was not given is empty.
struct SupplierConnection {
    std::string protocol;
    std::string transferFormat;
    std::string kind;
    /// The MIME type.
    std::string type;
    std::string encoding;
    bool isProgressive = false;
    bool isLive = false;
    bool isLiveRewind = false;

    /// Where the stream is: the first three for RTMP, the last for HTTP.
    std::string server;
    std::string application;
    std::string identifier;
    std::string href;

    /// In kbit/s.
    double bitrate = runtime::NaN;
    /// In seconds.
    double duration = runtime::NaN;
    double width = runtime::NaN;
    double height = runtime::NaN;

    std::string token;
    /// Re-authorisation renews these three while the stream plays, so read them when they are needed.
    std::string authString;
    std::string authExpires;
    double authExpiresOffset = runtime::NaN;
    /// When the media itself stops being available (ISO 8601, like `authExpires`).
    std::string expires;

    /// Lower comes first.
    std::int32_t priority = 0;
    /// The supplier's weight in percent; 0 is none.
    std::uint32_t dpw = 0;
    PriorityRange priorityRange;

    std::string companionId;
    std::string companionSize;
    std::string companionType;

    /// Not empty when the stream needs a token from the token-issuing service.
    const std::string& tokenIssuer() const { return _tokenIssuer; }
    /// Stores "akamaiUk" as "allowUk".
    void setTokenIssuer(std::string_view tokenIssuer);

    /// NaN and 0 are none.
    bool hasAuthExpiresOffset() const;
    bool isHDS() const;
    std::shared_ptr<SupplierConnection> clone() const;

private:
    std::string _tokenIssuer;
};

using ConnectionList = std::vector<std::shared_ptr<SupplierConnection>>;

/// One content delivery network and the streams that it offers for one item.
struct SupplierData {
    /// Validation appends this to the names of adaptive HTTP suppliers.
    static constexpr std::string_view HDS_SUFFIX = "_hds";

    std::string supplier;
    /// One of `MediaTypes`.
    std::string kind;
    std::string service;
    /// In seconds.
    double duration = runtime::NaN;
    /// In ascending order of bitrate, once validated.
    ConnectionList supplierConnections;
    /// The element of the list that the connection provider chose.
    std::shared_ptr<SupplierConnection> currentSupplierConnection;

    /// The name without a final `HDS_SUFFIX`, as media selection gives it.
    std::string_view baseName() const;

    /// A deep copy. Its current connection is a copy too, and no element of its list.
    std::shared_ptr<SupplierData> clone() const;
    void destroy();
};

using SupplierList = std::vector<std::shared_ptr<SupplierData>>;

} // namespace playback
