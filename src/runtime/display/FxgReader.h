#pragma once

#include "runtime/display/Sprite.h"

namespace runtime {

/// Builds a new drawing from an FXG document: `Graphic`, `Group`, and `Rect`, `Ellipse` and `Path` with a
/// solid fill, each with `x`, `y`, `rotation` and `blendMode`. Path data has absolute M, L, C and Z. A shape
/// without a fill is a frame: it counts in the measured size, but neither shows nor takes the pointer.
///
/// The documents are the program's own, so anything else throws `std::invalid_argument`.
std::shared_ptr<Sprite> readFxg(std::string_view document);

} // namespace runtime
