#pragma once

#include "playback/controllers/StreamMetaData.h"

namespace playback {

struct SupplierConnection;

/// A record with the codecs, rates and encoder that "onMetaData" names, which read alike over every protocol.
std::shared_ptr<StreamMetaData> readEncoding(const runtime::Value& info);
/// The record for what an RTMP stream or a progressive file says in "onMetaData".
std::shared_ptr<StreamMetaData> readMetaData(const runtime::Value& info, const SupplierConnection& connection);

} // namespace playback
