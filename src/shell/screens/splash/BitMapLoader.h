#pragma once

#include "runtime/display/ImageLoader.h"

namespace shell {

/// A picture of the splash screen. Until it has loaded, and when it fails to, it measures 0 and ignores sizes.
class BitMapLoader final : public runtime::ImageLoader {
public:
    // The pictures that are packaged with the app.
    static constexpr std::string_view LOGO = "/icons/Menu_Bar_Icon.png";
    static constexpr std::string_view DOWNLOAD_ICON = "/icons/download_icon_white.png";
    static constexpr std::string_view LAUNCH_ICON = "/icons/launch_icon_white.png";

    void setSize(double width, double height)
    {
        setWidth(width);
        setHeight(height);
    }
};

} // namespace shell
