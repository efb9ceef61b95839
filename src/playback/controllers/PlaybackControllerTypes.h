/*
 * Holds the supplier names as compile-time constants, for comparison with the name that comes with
 * a connection.
 */
#pragma once

#include <array>
#include <string_view>

namespace playback {

/// The names of the suppliers, which are content delivery networks.
struct PlaybackControllerTypes {
    static constexpr std::string_view AKAMAI = "akamai";
    static constexpr std::string_view AKAMAI_HD = "akamai_hd";
    static constexpr std::string_view AKAMAI_HDS = "akamai_hds";
    static constexpr std::string_view AKAMAI_NS = "akamai_ns";
    static constexpr std::string_view DOUBLECLICK = "doubleClick";
    static constexpr std::string_view GENERIC = "generic";
    static constexpr std::string_view HTTP = "http";
    static constexpr std::string_view LEVEL3 = "level3";
    static constexpr std::string_view LIMELIGHT = "limelight";
    // The prefix differs from that of the other Limelight names, so a test for "limelight" at the
    // start would miss it.
    static constexpr std::string_view LIMELIGHT_HDS = "ll_hds";
    static constexpr std::string_view LIMELIGHT_NS = "limelight_ns";
    static constexpr std::string_view STREAM = "stream";

    // Eight of the twelve names: the two ending in _ns, HTTP and STREAM are not in it. A new
    // constant has to be added here by hand to be listed.
    static constexpr std::array allServiceTypes{
        AKAMAI, AKAMAI_HD, LEVEL3, LIMELIGHT, GENERIC, DOUBLECLICK, AKAMAI_HDS, LIMELIGHT_HDS};
};

} // namespace playback
