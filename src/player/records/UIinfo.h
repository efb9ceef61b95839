#pragma once

#include "runtime/base/TypedRecord.h"

namespace player {

/// The layout of the controls, as the host sees it. Sizes are in pixels.
struct UIinfo final : runtime::TypedRecord {
    bool subtitles = false;
    double controlsHeight = runtime::NaN;
    double controlsWidth = runtime::NaN;
    /// A bar counts as visible while it may show.
    bool controlBarVisible = false;
    bool seekBarVisible = false;
    bool markersBarVisible = false;
    bool isFullscreen = false;
    /// The size of a touch button.
    double referenceHeight = runtime::NaN;
    double videoX = 0;
    double videoY = 0;
    double videoWidth = 0;
    double videoHeight = 0;

private:
    const runtime::FieldTable& fields() const override;
};

} // namespace player
