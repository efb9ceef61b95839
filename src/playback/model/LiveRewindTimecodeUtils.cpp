#include "playback/model/LiveRewindTimecodeUtils.h"

#include "runtime/base/Number.h"
#include "runtime/base/Text.h"

namespace playback {

namespace {

struct TimeField {
    double limit;
    double seconds;
};

double toSeconds(std::optional<std::string_view> text, TimeField fraction)
{
    if (!text)
        return runtime::NaN;
    const TimeField fields[] = {{23, 3600}, {59, 60}, {59, 1}, fraction};
    const auto parts = runtime::split(runtime::replaceFirst(*text, ".", ":"), ":");
    if (parts.size() != std::size(fields))
        return 0;

    double seconds = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const double value = runtime::parseNumber(parts[i]);
        if (!(value >= 0 && value <= fields[i].limit))
            return runtime::NaN;
        seconds += value * fields[i].seconds;
    }
    return seconds;
}

} // namespace

double LiveRewindTimecodeUtils::convertTimecodeToSeconds(std::optional<std::string_view> text)
{
    return toSeconds(text, {24, 0.04});
}

double LiveRewindTimecodeUtils::convertStToSeconds(std::optional<std::string_view> text)
{
    return toSeconds(text, {999, 0.001});
}

} // namespace playback
