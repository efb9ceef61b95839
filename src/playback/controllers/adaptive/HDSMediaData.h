#pragma once

#include "playback/controllers/MediaData.h"

namespace playback {

/// Progress over adaptive HTTP. Cooked times lie in the seekable window, and raw times on the stream's own time line,
/// where the window starts at `rawAdjust`.
class HDSMediaData final : public MediaData {
public:
    double rawAdjust() const override { return _rawAdjust; }
    void setRawAdjust(double adjust) { _rawAdjust = adjust; }
    double rawCurrentDuration() const override { return _rawCurrentDuration; }
    void setRawCurrentDuration(double raw) { _rawCurrentDuration = raw; }
    double rawCurrentTime() const override { return _rawCurrentTime; }
    void setRawCurrentTime(double raw) override { _rawCurrentTime = raw; }
    double toCookedTime(double raw) const override { return raw - _rawAdjust; }
    double toRawTime(double cooked) const override { return cooked + _rawAdjust; }

private:
    double _rawAdjust = runtime::NaN;
    double _rawCurrentDuration = runtime::NaN;
    double _rawCurrentTime = runtime::NaN;
};

} // namespace playback
