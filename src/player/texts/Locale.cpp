/*
 * Keeps the current language code for the whole process and checks codes that are passed in.
 * setCode() stores what it is given, so a code should go through validateLanguage() first.
 */
#include "player/texts/Locale.h"

#include "runtime/base/Text.h"

#include <algorithm>

namespace player {

namespace {

constexpr std::array<std::string_view, 4> RIGHT_TO_LEFT{"ar", "ps", "fa", "ur"};
constexpr std::size_t LONGEST_CODE = 8;

std::string currentCode(Locale::DEFAULT);

} // namespace

const std::string& Locale::code()
{
    return currentCode;
}

void Locale::setCode(std::string_view code)
{
    currentCode = code;
}

bool Locale::isRightToLeft()
{
    return std::ranges::count(RIGHT_TO_LEFT, currentCode) > 0;
}

bool Language::isValidLanguage(std::string_view lang)
{
    return !lang.empty() && lang.size() <= LONGEST_CODE
        && std::ranges::all_of(lang, [](char c) { return runtime::isLetter(c) || c == '-'; });
}

std::optional<std::string> Language::validateLanguage(std::string_view lang)
{
    if (!isValidLanguage(lang))
        return std::nullopt;
    // Only these two spellings are shortened: "cy-GB" becomes "cy", while "en-US" is returned
    // unchanged.
    for (const auto nation : HOME_NATIONS) {
        if (std::string code(nation); lang == code + "-gb" || lang == code + "-GB")
            return code;
    }
    return std::string(lang);
}

} // namespace player
