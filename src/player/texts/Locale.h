#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace player {

/// The player's current language.
struct Locale {
    static constexpr std::string_view DEFAULT = "en";

    static const std::string& code();
    static void setCode(std::string_view code);
    static bool isRightToLeft();
    static void reset() { setCode(DEFAULT); }
};

struct Language {
    static constexpr std::array<std::string_view, 4> HOME_NATIONS{"en", "cy", "gd", "ga"};

    /// One to eight letters and hyphens.
    static bool isValidLanguage(std::string_view lang);
    /// Nothing for an invalid code. A home nation's code loses its "-gb" or "-GB".
    static std::optional<std::string> validateLanguage(std::string_view lang);
};

} // namespace player
