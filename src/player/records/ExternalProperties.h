#pragma once

#include "player/records/Data.h"

namespace player {

/// The launch and host parameters that the whole player consults. There is one, changed in place.
struct ExternalProperties final : Data {
    explicit ExternalProperties(const runtime::Value& source = nullptr);

    bool guidancePassed() const { return guidancePINPassed || guidanceSkipped; }
    /// The reference day of the whole player, in milliseconds since 1970.
    double today() const;
    void setToday(double date);

    /// The player's element on a hosting page.
    OptionalText domId;
    bool isGuidanceLocked = false;
    bool hasGuidancePassword = false;
    bool hasGuidancePIN = false;
    bool guidancePINPassed = false;
    bool guidanceSkipped = false;
    /// A warning for the first item of a playlist that has none.
    OptionalText forceGuidance;
    bool isTouchScreen = false;
    /// Summer time: clock texts add an hour.
    bool isBSTime = false;
    OptionalText lang;
    OptionalText localePath;
    bool shouldShow3GWarning = false;
    bool waitOnPluginLoad = false;
    bool forceFullScreen = false;
    double uxHighlightColour = runtime::NaN;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

} // namespace player
