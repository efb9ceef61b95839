#pragma once

#include "runtime/base/TypedRecord.h"

namespace playback {

/// Position and progress, with times in seconds. A controller keeps one record for a stream and fills it again at
/// every tick, and its readers write into it too. The player reads it by field name.
struct MediaData : runtime::TypedRecord {
    double bytesLoaded = 0;
    double bytesTotal = 0;
    double currentDuration = 0;
    /// Between progress events.
    double currentProgressInterval = 0;
    /// The stream's date, from its time-code messages.
    std::optional<std::string> currentSystemDate;
    double currentTime = runtime::NaN;
    std::optional<std::string> currentTimeCode;
    /// Since midnight.
    double currentTimeCodeInSeconds = runtime::NaN;
    double dvrWindowDuration = runtime::NaN;
    bool isBuffering = false;
    bool isPaused = false;
    bool isSeeking = false;
    bool isSnappedToLive = false;
    bool isLive = false;

    /// Raw times are the stream's own and cooked times the viewer's. They differ only over adaptive HTTP.
    virtual double rawAdjust() const { return 0; }
    virtual double rawCurrentDuration() const { return currentDuration; }
    virtual double rawCurrentTime() const { return currentTime; }
    virtual void setRawCurrentTime(double raw) { currentTime = raw; }
    virtual double toCookedTime(double raw) const { return raw; }
    virtual double toRawTime(double cooked) const { return cooked; }

protected:
    const runtime::FieldTable& fields() const override;
};

} // namespace playback
