#pragma once

#include <string>
#include <string_view>

namespace player {

/// What follows from the URL that the player was loaded from.
struct URLUtils {
    static bool getHttpsState(std::string_view url) { return url.starts_with("https:"); }
    /// The statistics environment: "int", "test" or "stage" by the second label of a host under the
    /// maker's domains, else the live one, "ordwyn".
    static std::string getCurrentDomain(std::string_view url);
};

} // namespace player
