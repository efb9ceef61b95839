/*
 * Rewrites application names, counter names and labels into restricted forms. Normally the cleaned
 * text is simply returned, but in debug mode vetted compares it with the input and throws if they
 * differ. Counter names bypass vetted, so debug mode objects only to blank ones. For labels the
 * key is cleaned first, because the clean key decides how the value is treated.
 */
#include "analytics/NameCleaner.h"

#include "analytics/Errors.h"
#include "analytics/ThrummLabelKeys.h"
#include "analytics/Utils.h"
#include "runtime/base/Text.h"

#include <algorithm>

namespace analytics {

using runtime::toLower;
using runtime::trim;

namespace {

using Key = ThrummLabelKeys;

std::string cleanLabelValue(std::string_view value, std::string_view key)
{
    static constexpr std::string_view KEYS_OF_NAMES[] = {Key::ORDWYN_COUNTER_NAME, Key::ORDWYN_APPLICATION_NAME,
        Key::ORDWYN_APPLICATION_TYPE, "app_version", Key::MEASUREMENT_LIB_NAME, Key::MEASUREMENT_LIB_VERSION};

    // These two keep their case; every other value is lowered below.
    if (key == Key::LANGUAGE || key == Key::THRUMM_EVENT_NAME)
        return Utils::joinWords(trim(value), "._", '-');
    const bool keepsSpaces = std::ranges::count(KEYS_OF_NAMES, key) == 0;
    return Utils::joinWords(toLower(trim(value)), keepsSpaces ? "._ " : "._", '-');
}

} // namespace

std::string NameCleaner::cleanAppName(std::string_view name) const
{
    return vetted(Utils::fillGaps(trim(name), ".-", '_'), name, "Invalid application name:");
}

std::string NameCleaner::validateAndCleanCounterName(std::string_view name, bool isStartCounter) const
{
    if (trim(name).empty()) {
        if (_debug)
            throw ArgumentError(quoting(
                isStartCounter ? "Start counter name cannot be null / empty:" : "Counter name cannot be null / empty:",
                name));
        return isStartCounter ? "no.start.page" : "no.name.page";
    }
    const auto cleaned = toLower(Utils::fillGaps(trim(name), ".", '_'));
    // A cleaned "news" becomes "news.page" and "homepage" stays as it is, but a bare "page"
    // becomes "page.page".
    return cleaned.ends_with("page") && cleaned != "page" ? cleaned : cleaned + ".page";
}

Labels NameCleaner::sanitizeLabels(const Labels& labels) const
{
    Labels cleaned;
    for (const auto& [givenKey, givenValue] : labels) {
        // If two keys clean to the same text, the later one in map order replaces the earlier,
        // unless its value cleans to nothing.
        if (const auto key = validateAndCleanLabelKey(givenKey); !key.empty())
            putLabelIfGiven(cleaned, key, validateAndCleanLabelValueForKey(givenValue, key));
    }
    return cleaned;
}

std::string NameCleaner::validateAndCleanLabelKey(std::string_view key) const
{
    // An empty key needs its own test, because cleaning does not change it and vetted would let it
    // pass.
    if (_debug && trim(key).empty())
        throw ArgumentError(quoting("Label keys cannot be null / empty:", key));
    return vetted(toLower(Utils::joinWords(key, "", '_')), key, "Invalid characters in label name:");
}

std::string NameCleaner::validateAndCleanLabelValueForKey(std::string_view value, std::string_view key) const
{
    return vetted(cleanLabelValue(value, key), value, "Invalid characters in label value:");
}

std::string NameCleaner::vetted(std::string cleaned, std::string_view given, std::string_view complaint) const
{
    // Callers pass the text as it was given, before trimming, so in debug mode an application name
    // with a blank at either end is refused.
    if (_debug && cleaned != given)
        throw ArgumentError(quoting(complaint, given));
    return cleaned;
}

} // namespace analytics
