#pragma once

#include "runtime/display/Graphics.h"
#include "shell/utils/SimpleDPICalculator.h"

#include <memory>

namespace runtime {
class TextField;
}

namespace shell {

inline constexpr runtime::Colour WHITE = 0xFFFFFF;

/// That many design units, in pixels.
inline double du(double units)
{
    return SimpleDPICalculator::adjustForDPI(units);
}

/// Replaces the drawing with a rectangle at its origin.
void fillRectangle(runtime::Graphics& graphics, double width, double height, runtime::Colour colour, double alpha = 1);

/// The size is in design units.
std::shared_ptr<runtime::TextField> makeTextField(std::string_view text, double size, runtime::Colour colour = WHITE);

} // namespace shell
