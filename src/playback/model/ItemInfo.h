#pragma once

#include "runtime/base/TypedRecord.h"

namespace playback {

/// What the base player announces about the item that is playing. Receivers copy it by field name.
struct ItemInfo final : runtime::TypedRecord {
    std::string identifier;
    std::string mediatorIdentifer;
    std::string kind;
    std::string availabilityClass;
    std::string captionsUrl;
    /// That of the connection in use.
    std::string transferFormat;
    /// In seconds.
    double duration = runtime::NaN;
    bool isLive = false;
    bool isLiveRewind = false;
    bool simulcast = false;

    bool canPause() const;

private:
    const runtime::FieldTable& fields() const override;
};

} // namespace playback
