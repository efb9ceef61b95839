/*
 * Reads fields and converts loose values without keeping any state. Absent keys and NaN are met
 * with a fallback or a limit, so callers need no checks of their own first.
 */
#include "core/Utils.h"

#include "runtime/base/Text.h"

#include <algorithm>
#include <cmath>

namespace core {

using runtime::Value;

Value Utils::getProperty(const Value& source, std::string_view key, const Value& fallback, const Parser& parse)
{
    if (!source.has(key))
        return fallback;
    return parse ? parse(source[key]) : source[key];
}

void Utils::updateProperty(runtime::Record& destination, const Value& source, std::string_view field,
    const Parser& parse, std::string_view sourceKey)
{
    // The field's present value is the fallback, so a missing key writes it back without passing
    // it through parse.
    destination.set(field, getProperty(source, sourceKey.empty() ? field : sourceKey, destination.get(field), parse));
}

bool Utils::toBoolean(const Value& value)
{
    return value == 1 || value == "1" || runtime::equalsIgnoringCase(value.toText(), "true");
}

double Utils::toNumber(const Value& value)
{
    return value.toNumber();
}

int Utils::toInt(const Value& value)
{
    // "12px" gives 12, since only text goes through the digit reader; other values convert
    // directly.
    return runtime::toInt32(value.isText() ? runtime::parseLeadingInteger(value.toText(), 10) : value.toNumber());
}

double Utils::toColour(const Value& value)
{
    // "#FF0000" is read as "0xFF0000", which is 16711680.
    return value.isText() ? runtime::parseNumber(runtime::replaceFirst(value.toText(), "#", "0x")) : value.toNumber();
}

bool Utils::isNumber(const Value& value)
{
    return !std::isnan(value.toNumber());
}

double Utils::minNotNaN(double a, double b)
{
    // fmin returns the other operand when one is NaN, so the result is NaN only if both are.
    return std::fmin(a, b);
}

double Utils::maxNotNaN(double a, double b)
{
    return std::fmax(a, b);
}

Value Utils::prefer(const std::function<bool(const Value&)>& acceptable, const runtime::List& values)
{
    const auto found = std::find_if(values.begin(), values.end(), acceptable);
    return found == values.end() ? nullptr : *found;
}

double Utils::calculateX(double value, double min, double max, double width, double minX, double maxX)
{
    if (std::isnan(minX))
        minX = 0;
    if (std::isnan(min) || std::isnan(max) || std::isnan(value))
        return minX;
    if (std::isnan(maxX))
        maxX = width;
    // The value 30 on a bar from 20 to 40 that is 200 wide lies at 10 * 200 / 20 = 100. The upper
    // limit is applied last, so it wins if the limits cross.
    return std::min(std::max((value - min) * width / (max - min), minX), maxX);
}

} // namespace core
