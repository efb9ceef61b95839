#pragma once

namespace runtime {

/// Replaceable. Not for keys.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

/// Uniform, from 0 up to but not including 1.
double randomFraction();

} // namespace runtime
