/*
 * Closes its number on destruction unless that is negative; a move leaves -1 behind, so only the
 * new owner closes it.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace runtime {

/// Owns a file descriptor.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number)
        : _number(number)
    {
    }
    Descriptor(Descriptor&& other) noexcept
        : _number(other.release())
    {
    }
    ~Descriptor()
    {
        if (*this)
            close(_number);
    }

    explicit operator bool() const { return _number >= 0; }
    int number() const { return _number; }
    // The caller must close the returned number, if there was one.
    int release() { return std::exchange(_number, -1); }

private:
    int _number = -1;
};

} // namespace runtime
