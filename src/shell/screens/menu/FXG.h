#pragma once

#include "runtime/display/Sprite.h"

namespace shell {

/// The shell's vector icons. Each call gives a new display, in a frame of 44 by 44.
struct FXG {
    static std::shared_ptr<runtime::Sprite> CHROMECAST_ICON();
};

} // namespace shell
