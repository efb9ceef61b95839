#pragma once

#include "runtime/base/Value.h"

#include <functional>

namespace core {

/// Tolerant readers of launch data, host payloads and other loose values. None of them fails.
struct Utils {
    using Parser = std::function<runtime::Value(const runtime::Value&)>;

    /// The key's value through `parse`, null included; the fallback, unparsed, when the source lacks the key.
    static runtime::Value getProperty(
        const runtime::Value& source, std::string_view key, const runtime::Value& fallback, const Parser& parse = {});
    /// Writes the field from the source's key of the same name, or from `sourceKey`. A source without
    /// the key leaves the field's value as it was.
    static void updateProperty(runtime::Record& destination, const runtime::Value& source, std::string_view field,
        const Parser& parse = {}, std::string_view sourceKey = {});

    /// True for true, 1, "1" and "true" in any letter case.
    static bool toBoolean(const runtime::Value& value);
    static double toNumber(const runtime::Value& value);
    /// A text gives its leading decimal digits. The result wraps to 32 bits, and NaN gives 0.
    static int toInt(const runtime::Value& value);
    /// Reads "#RRGGBB" too.
    static double toColour(const runtime::Value& value);
    static bool isNumber(const runtime::Value& value);

    static double minNotNaN(double a, double b);
    static double maxNotNaN(double a, double b);

    /// The first acceptable value, or null.
    static runtime::Value prefer(
        const std::function<bool(const runtime::Value&)>& acceptable, const runtime::List& values);

    /// Where a value lies on a bar that spans `min` to `max`, kept between `minX` and `maxX`, which are
    /// the bar's ends when NaN.
    static double calculateX(
        double value, double min, double max, double width, double minX = runtime::NaN, double maxX = runtime::NaN);
};

} // namespace core
