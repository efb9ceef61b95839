#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the binary formats of HDS. Times are in milliseconds.
namespace hds {

struct BootstrapSketch {
    struct Segments {
        std::uint32_t first;
        std::uint32_t fragmentsEach;
    };

    /// Without a duration it is a mark of that kind.
    struct Run {
        std::uint32_t number;
        std::uint64_t start;
        std::uint32_t duration;
        std::uint8_t mark = 0;
    };

    std::vector<Run> runs;
    std::uint64_t mediaTime = 0;
    bool live = false;
    std::vector<Segments> segments = {{1, 0xFFFF'FFFF}};

    std::string bytes() const;
};

std::string box(std::string_view type, std::string_view content);
std::string tag(std::uint8_t type, std::uint64_t stamp, std::string_view body);

/// 25 pictures and 50 frames of sound each second, none of which can be decoded, and an "onFI" whose "tc" is the
/// second. It is padded to the bitrate.
std::string fragment(std::uint64_t firstStamp, std::uint32_t duration, int kbps = 0);

std::string base64(std::string_view bytes);

} // namespace hds
