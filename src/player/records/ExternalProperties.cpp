#include "player/records/ExternalProperties.h"

#include "core/TimeUtils.h"
#include "player/records/UIOptions.h"
#include "runtime/base/Date.h"
#include "runtime/base/Text.h"

#include <algorithm>
#include <cmath>

namespace player {

using core::TimeUtils;
using core::Utils;
using runtime::FieldTable;
using runtime::Value;

namespace {

/// The local midnight of "Mon Jun 15 2015", or NaN.
double readDateText(std::string_view text)
{
    static constexpr std::array<std::string_view, 12> MONTHS{
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

    auto words = runtime::split(runtime::toLower(text), " ");
    std::erase(words, "");
    if (words.size() < 4)
        return runtime::NaN;
    const auto month = std::ranges::find(MONTHS, words[1].substr(0, 3));
    const double day = runtime::parseLeadingInteger(words[2], 10);
    const double year = runtime::parseNumber(words[3]);
    if (month == MONTHS.end() || !(day >= 1 && day <= 31) || !(year >= 0 && year <= 9999))
        return runtime::NaN;
    return runtime::fromLocal(
        {runtime::toInt32(year), static_cast<int>(month - MONTHS.begin()) + 1, runtime::toInt32(day)});
}

double toReferenceDay(const Value& value)
{
    // Local midnight in summer time lies in the UTC day before.
    constexpr double MARGIN_MS = 2 * 3'600'000;
    const double date = value.isNumber() ? value.toNumber() : readDateText(value.toText());
    return runtime::toUtc(date) ? TimeUtils::stripTime(date + MARGIN_MS) : TimeUtils::today();
}

} // namespace

ExternalProperties::ExternalProperties(const Value& source)
    : lang(LocaleOption::DEFAULT_LANG)
    , localePath(LocaleOption::defaultPath())
{
    parse(source);
}

double ExternalProperties::today() const
{
    return TimeUtils::today();
}

void ExternalProperties::setToday(double date)
{
    TimeUtils::setToday(date);
}

void ExternalProperties::doParse(const Value& source)
{
    read(source,
        {
            {"domId"},
            {"isGuidanceLocked", Utils::toBoolean},
            {"hasGuidancePassword", Utils::toBoolean},
            {"hasGuidancePIN", Utils::toBoolean},
            {"guidancePINPassed", Utils::toBoolean},
            {"guidanceSkipped", Utils::toBoolean},
            {"forceGuidance"},
            {"isTouchScreen", Utils::toBoolean},
            {"today", toReferenceDay},
            {"isBSTime", Utils::toBoolean},
            {"lang"},
            {"localePath"},
            {"shouldShow3GWarning", Utils::toBoolean},
            {"waitOnPluginLoad", Utils::toBoolean},
            {"forceFullScreen", Utils::toBoolean},
        });
}

const FieldTable& ExternalProperties::fields() const
{
    static const FieldTable table{
        {"domId", &ExternalProperties::domId},
        {"isGuidanceLocked", &ExternalProperties::isGuidanceLocked},
        {"hasGuidancePassword", &ExternalProperties::hasGuidancePassword},
        {"hasGuidancePIN", &ExternalProperties::hasGuidancePIN},
        {"guidancePINPassed", &ExternalProperties::guidancePINPassed},
        {"guidanceSkipped", &ExternalProperties::guidanceSkipped},
        {"forceGuidance", &ExternalProperties::forceGuidance},
        {"isTouchScreen", &ExternalProperties::isTouchScreen},
        {"today", &ExternalProperties::today, &ExternalProperties::setToday},
        {"isBSTime", &ExternalProperties::isBSTime},
        {"lang", &ExternalProperties::lang},
        {"localePath", &ExternalProperties::localePath},
        {"shouldShow3GWarning", &ExternalProperties::shouldShow3GWarning},
        {"waitOnPluginLoad", &ExternalProperties::waitOnPluginLoad},
        {"forceFullScreen", &ExternalProperties::forceFullScreen},
        {"uxHighlightColour", &ExternalProperties::uxHighlightColour},
        {"guidancePassed", &ExternalProperties::guidancePassed},
    };
    return table;
}

} // namespace player
