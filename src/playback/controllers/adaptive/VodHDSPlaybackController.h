#pragma once

#include "playback/controllers/adaptive/AbstractHDSPlaybackController.h"

namespace playback {

/// Adaptive HTTP on demand. Nothing moves while it is paused or seeking, so it reports no progress then.
class VodHDSPlaybackController final : public AbstractHDSPlaybackController {
public:
    VodHDSPlaybackController(std::string_view currentSupplier, bool enableBitrateSwitching);

private:
    bool startSeekAwaitsTimeCode() const override { return false; }
    void onPlayStatePaused() override;
    void onPlayStatePlaying() override;
    void setSeekStarted() override;
    void setSeekComplete() override;
};

} // namespace playback
