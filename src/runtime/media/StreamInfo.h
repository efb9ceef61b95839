#pragma once

namespace runtime {

/// A sample of how well a stream plays.
struct StreamInfo {
    /// Since the stream was made.
    double droppedFrames = 0;
    /// In seconds.
    double videoBufferLength = 0;
    double audioBufferLength = 0;
    /// What has been arriving lately.
    double currentBytesPerSecond = 0;
    /// What the link carries while it is busy, however the server paces it; 0 until that is known.
    double maxBytesPerSecond = 0;
    /// The rate of the media around the playhead.
    double playbackBytesPerSecond = 0;
};

} // namespace runtime
