#pragma once

#include "playback/controllers/StreamMetaData.h"

namespace playback {

struct SupplierConnection;

/// The record for what an RTMP stream or a progressive file says in "onMetaData".
std::shared_ptr<StreamMetaData> readMetaData(const runtime::Value& info, const SupplierConnection& connection);

} // namespace playback
