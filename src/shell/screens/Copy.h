#pragma once

#include <string>
#include <string_view>

namespace shell {

/// The shell's fixed texts.
struct Copy {
    static constexpr std::string_view EN = "en";
    static constexpr std::string_view CY = "cy";
    static constexpr std::string_view GD = "gd";
    static constexpr std::string_view GA = "ga";

    static constexpr std::string_view APP_TITLE = "Ordwyn Media Player";
    static constexpr std::string_view APP_INFO = "The Ordwyn Media Player works in conjunction with other Ordwyn "
                                                 "applications and websites to play audio and video content.";
    static constexpr std::string_view MORE_FROM_ORDWYN = "More from the Ordwyn";

    static inline std::string LANG{EN};
    /// "cy-GB" counts as "cy".
    static void setLanguage(std::string_view lang);

    /// In the current language, or else in English.
    static std::string_view DEFAULT_ERROR();
    static std::string_view TRY_AGAIN();
};

} // namespace shell
