#pragma once

#include "playback/model/SupplierData.h"

namespace playback {

/// Copies of suppliers, each holding the connections of one transfer family.
struct TransferFamilies {
    SupplierList hdsSupplierDataArray;
    /// RTMP and progressive download.
    SupplierList nonHdsSupplierDataArray;
    /// What no controller can play.
    SupplierList unknownSupplierDataArray;

    /// The adaptive HTTP family, then the streams.
    SupplierList playable() const;
};

struct ProtocolAndTransferFormatSeparator {
    static constexpr std::string_view HTTP_PROTOCOL = "http";
    static constexpr std::string_view RTMP_PROTOCOL = "rtmp";
    static constexpr std::string_view RTMPE_PROTOCOL = "rtmpe";
    static constexpr std::string_view RTMPS_PROTOCOL = "rtmps";

    /// A supplier appears, in its order, in each family in which it has a connection.
    static TransferFamilies separateSupplierDataByTransferFormat(const SupplierList& suppliers);
};

} // namespace playback
