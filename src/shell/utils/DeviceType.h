#pragma once

#include <string_view>

namespace shell {

/// The screen classes, which name the configuration's media profiles.
struct DeviceType {
    static constexpr std::string_view SMALL_PHONE = "small_phone";
    static constexpr std::string_view PHONE = "phone";
    static constexpr std::string_view TABLET = "tablet";
    static constexpr std::string_view PHABLET = "phablet";
    /// Goes before the class of a device that lacks the main video profile.
    static constexpr std::string_view DEFAULT = "default_";

    static constexpr std::string_view forDiagonal(double inches)
    {
        return inches < 4 ? SMALL_PHONE : inches < 5.5 ? PHONE : inches < 6.5 ? PHABLET : TABLET;
    }
};

} // namespace shell
