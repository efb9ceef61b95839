#pragma once

#include "player/records/Data.h"

namespace player {

/// The host's play options for one playlist request. Each request builds a new one.
struct Options final : Data {
    explicit Options(const runtime::Value& source = nullptr);

    /// When unset, the player's autoplay flag stays as it was.
    std::optional<bool> autoPlay;
    OptionalText overrideHoldingImage;
    /// Seconds.
    double startTime = runtime::NaN;
    /// Seconds added to every stream time.
    double timeAdjustment = 0;
    /// NaN lets the player choose.
    double startingQuality = runtime::NaN;
    OptionalText sessionID;
    bool promptGuidanceWhenAutoplay = false;
    bool loop = false;
    /// Live times come from the device's clock.
    bool unreliableTimecodes = false;
    std::optional<bool> noTracking;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

} // namespace player
