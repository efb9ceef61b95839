#pragma once

#include "player/records/Data.h"

namespace player {

/// The times of the current stream, in seconds. It reads the library's `MediaData`.
struct TimeData final : Data {
    explicit TimeData(const runtime::Value& source = nullptr);

    double currentTime = runtime::NaN;
    double duration = runtime::NaN;
    double dvrWindowDuration = runtime::NaN;
    double latestSeek = runtime::NaN;
    double earliestSeek = runtime::NaN;
    double streamStart = runtime::NaN;
    double streamEnd = runtime::NaN;
    double adjustment = 0;
    bool isLive = false;
    bool isSnappedToLive = false;
    double livePoint = runtime::NaN;
    double joinTime = runtime::NaN;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

/// The times of a webcast, in seconds since 1970. The source may give offsets from the reference day.
struct WebcastData final : Data {
    explicit WebcastData(const runtime::Value& source = nullptr);

    double scheduledStartTime = runtime::NaN;
    double scheduledEndTime = runtime::NaN;
    double accurateStartTime = runtime::NaN;
    double accurateEndTime = runtime::NaN;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

} // namespace player
