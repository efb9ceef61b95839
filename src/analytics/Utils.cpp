/*
 * Offers stateless helpers that merge labels, tidy text and write JSON or a query string. The JSON
 * methods call each other through valueToJSON(), so nested records and lists are written to their
 * full depth.
 */
#include "analytics/Utils.h"

#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"
#include "runtime/data/Json.h"

#include <algorithm>

namespace analytics {

namespace {

/// Sorts like UTF-16, whose surrogate pairs come before the characters from U+E000 to U+FFFF.
std::u32string sortingKey(const std::string& key)
{
    auto codePoints = runtime::toCodePoints(key);
    for (auto& codePoint : codePoints) {
        // The shift lifts this range above the highest code point, 0x10FFFF. U+FF5E becomes
        // 0x11FF5E and so sorts after U+1F600, as it does in UTF-16.
        if (codePoint >= 0xE000 && codePoint <= 0xFFFF)
            codePoint += 0x110000;
    }
    return codePoints;
}

// A value that is neither text, record nor list gives no result, and the callers then leave it out
// instead of writing null.
std::optional<std::string> valueToJSON(const runtime::Value& value)
{
    if (value.isText())
        return Utils::stringToJSON(value.toText());
    if (value.isRecord())
        return Utils::dictionaryToJSON(value);
    if (value.isList())
        return Utils::arrayToJSON(*value.asList());
    return std::nullopt;
}

} // namespace

bool Utils::stringToBoolean(std::string_view text)
{
    return runtime::equalsIgnoringCase(text, "true");
}

// On a duplicate key the source's value replaces the one in the destination.
void Utils::addDictionary(Labels& destination, const Labels& source)
{
    for (const auto& [key, value] : source)
        destination[key] = value;
}

// A run of unwanted characters becomes one filler: "a  b!c" with '_' gives "a_b_c". A filler
// listed among the marks is kept each time it occurs.
std::string Utils::fillGaps(std::string_view text, std::string_view marks, char filler)
{
    std::string result;
    for (const char c : text) {
        if (runtime::isLetter(c) || runtime::isDigit(c) || marks.find(c) != std::string_view::npos)
            result += c;
        else if (!result.ends_with(filler))
            result += filler;
    }
    return result;
}

std::string Utils::joinWords(std::string_view text, std::string_view marks, char filler)
{
    auto result = fillGaps(text, marks, filler);
    // Removing one filler per end is enough for gaps, since fillGaps() has merged each run. For
    // "!!" the lone filler goes here, and the test below then finds an empty text.
    if (result.ends_with(filler))
        result.pop_back();
    if (result.starts_with(filler))
        result.erase(0, 1);
    return result;
}

std::string Utils::dictionaryToJSON(const runtime::Value& record)
{
    auto keys = record.keys();
    // Sorting makes the output independent of the order in which the record returns its keys.
    std::ranges::sort(keys, {}, sortingKey);
    std::vector<std::string> members;
    for (const auto& key : keys) {
        if (const auto json = valueToJSON(record[key]))
            members.push_back(stringToJSON(key) + ":" + *json);
    }
    return "{" + runtime::join(members, ",") + "}";
}

std::string Utils::arrayToJSON(const runtime::List& list)
{
    std::vector<std::string> elements;
    for (const auto& element : list) {
        // A skipped element leaves no gap, so those after it move up one place.
        if (const auto json = valueToJSON(element))
            elements.push_back(*json);
    }
    return "[" + runtime::join(elements, ",") + "]";
}

std::string Utils::stringToJSON(std::string_view text)
{
    return runtime::toJson(text);
}

std::string Utils::toQuery(const Labels& labels)
{
    std::vector<std::string> parameters;
    // Key and value are encoded separately, so a value "a&b" becomes "a%26b" and cannot be taken
    // for a second parameter.
    for (const auto& [key, value] : labels)
        parameters.push_back(runtime::encodeUriComponent(key) + "=" + runtime::encodeUriComponent(value));
    return runtime::join(parameters, "&");
}

} // namespace analytics
