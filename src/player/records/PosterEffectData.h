#pragma once

#include "player/records/Data.h"

namespace player {

/// How a new poster replaces the old one.
struct PosterEffectData final : Data {
    static constexpr std::string_view FADE_EFFECT = "fade";
    static constexpr std::string_view SLIDE_EFFECT = "slide";
    static constexpr std::string_view ZOOM_EFFECT = "zoom";

    explicit PosterEffectData(const runtime::Value& source = nullptr);

    /// Anything but the three effects means no transition.
    OptionalText type;
    /// Seconds.
    double time = 1;
    /// Where a zoom ends.
    double scale = 1.5;
    bool leftToRight = false;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
};

} // namespace player
