#pragma once

#include "runtime/display/TextFormat.h"

#include <QFont>

namespace runtime {

/// The format's size in pixels, held within what can be drawn.
double fontSize(const TextFormat& format);

/// How far the tall letters of the format's font rise above the baseline, in pixels.
double ascenderHeight(const TextFormat& format);

/// The format's font, enlarged. Fonts are not read before the first call, and it works without a window.
QFont fontFor(const TextFormat& format, double enlargement);

} // namespace runtime
