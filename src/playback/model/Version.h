#pragma once

#include "core/Version.h"

namespace playback {

using Version = core::VersionRecord<"OrdwynMediaPlayback", "2.10.2-SNAPSHOT", "1652218">;

} // namespace playback
