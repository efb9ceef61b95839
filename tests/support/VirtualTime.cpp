#include "support/VirtualTime.h"

#include <gtest/gtest.h>

namespace support {

void VirtualTime::advance(runtime::Milliseconds span)
{
    const auto end = _now + span;
    for (auto due = nextDue(); due && *due <= end && !exitCode(); due = nextDue()) {
        _now = std::max(_now, *due);
        if (std::exchange(_lastTurn, _now) != _now)
            ++_wakes;
        runTurn();
    }
    _now = end;
}

double VirtualTime::next()
{
    if (_draws.empty()) {
        _seed = _seed * 1664525 + 1013904223;
        return _seed * 0x1p-32;
    }
    const double draw = _draws.front();
    _draws.pop_front();
    return draw;
}

void VirtualTime::onUncaught(const std::exception& error)
{
    ADD_FAILURE() << "an exception reached the loop: " << error.what();
}

} // namespace support
