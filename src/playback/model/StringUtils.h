#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace playback {

struct StringUtils {
    /// In lower-case hexadecimal.
    static std::string doSHA1Hash(std::string_view text);

    /// Whether the text begins with "http://" or "https://", in lower case.
    static bool isAbsoluteUrl(std::string_view url);
    /// Whether it is an http or https URL on a plain host below one of the deployment's playlist domains.
    static bool isValidDomain(std::string_view url);

    /// Replaces the token wherever it stands, in any letter case. No value is written as "null".
    static std::string replace(std::string_view text, std::string_view token, std::optional<std::string_view> value);
};

} // namespace playback
