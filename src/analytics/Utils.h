#pragma once

#include "analytics/Labels.h"

#include <vector>

namespace runtime {
class Value;
}

namespace analytics {

struct Utils {
    /// True for "true" in any letter case.
    static bool stringToBoolean(std::string_view text);
    /// The source wins where both have a key.
    static void addDictionary(Labels& destination, const Labels& source);

    /// Keeps letters, digits and the marks. Each run of anything else becomes one filler.
    static std::string fillGaps(std::string_view text, std::string_view marks, char filler);
    /// The same, without a filler at either end.
    static std::string joinWords(std::string_view text, std::string_view marks, char filler);

    /// JSON with sorted keys and no white space. Whatever is not a text, a record or a list is left out.
    static std::string dictionaryToJSON(const runtime::Value& record);
    static std::string arrayToJSON(const std::vector<runtime::Value>& list);
    static std::string stringToJSON(std::string_view text);

    /// "key=value&key=value", escaped.
    static std::string toQuery(const Labels& labels);
};

} // namespace analytics
