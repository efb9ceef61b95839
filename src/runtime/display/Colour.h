#pragma once

#include "runtime/base/Number.h"

#include <concepts>

namespace runtime {

/// 0xRRGGBB. Any number converts to it: higher bits are dropped, and NaN is black.
class Colour {
public:
    constexpr Colour() = default;
    template <std::integral Whole>
    constexpr Colour(Whole rgb)
        : _rgb(static_cast<std::uint32_t>(rgb) & 0xFFFFFF)
    {
    }
    Colour(double rgb)
        : Colour(toUint32(rgb))
    {
    }

    constexpr std::uint32_t rgb() const { return _rgb; }
    bool operator==(const Colour&) const = default;

private:
    std::uint32_t _rgb = 0;
};

} // namespace runtime
