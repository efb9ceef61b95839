#pragma once

#include "playback/controllers/adaptive/AbstractHDSPlaybackController.h"

namespace playback {

/// Live adaptive HTTP with a rewind window. It starts at the live point, and tells of each change by NOT_LIVE and
/// SNAPPED_TO_LIVE, except during the start seek. Times are in seconds.
class DvrHDSPlaybackController final : public AbstractHDSPlaybackController {
public:
    /// How far playback may fall behind the live point and still count as live.
    static constexpr double DEFAULT_LIVE_DRIFT_BUFFER = 16;

    DvrHDSPlaybackController(std::string_view currentSupplier, bool enableBitrateSwitching);

    /// NaN unless the manifest sets one.
    double dvrWindowDuration() const { return _dvrWindowDuration; }

    /// A target at or beyond the live point snaps to it.
    void seekTo(double offsetS) override;
    /// Also resumes. It is a failure when the stream has no window, or is no longer live.
    void snapToLive() override;

private:
    /// The start of the window is about to slide away, so seeks keep clear of it.
    static constexpr double MIN_SEEK_TIME = 60;
    /// Distances from the live edge, beyond the buffer: that of the live point, and that from which a large buffer
    /// can be filled.
    static constexpr double DVR_SNAPTOLIVE_CLOCKOFFSET = 8;
    static constexpr double BUFFER_INCREASE_THRESHOLD = 60;

    bool startSeekAwaitsTimeCode() const override { return true; }
    void populateDataFromMediaElement() override;
    void populateMediaData() override;
    void onStable() override;

    double snapToLiveSeekOffset() const { return offsetBehindBuffer(DVR_SNAPTOLIVE_CLOCKOFFSET); }
    double safeToIncreaseBufferOffset() const { return offsetBehindBuffer(BUFFER_INCREASE_THRESHOLD); }
    double offsetBehindBuffer(double distance) const;
    bool hasJustDriftedFromLive() const;
    /// Both say whether the operation may go on, as `announce` does.
    bool setAsNotLive();
    bool setAsSnappedToLive();

    double _dvrWindowDuration = runtime::NaN;
    bool _isSnappedToLive = true;
};

} // namespace playback
