#include "shell/launch/LaunchParametersParser.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Date.h"
#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"
#include "runtime/data/Json.h"
#include "shell/launch/LaunchConstants.h"
#include "shell/utils/ApplicationDefaults.h"
#include "shell/utils/StringUtils.h"

#include <array>

namespace shell {

using runtime::Value;
using Key = LaunchConstants;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

constexpr std::pair<std::string_view, std::string_view> LEGACY_KEYS[] = {
    {"bitrateceiling", Key::BITRATE_CEILING},
    {"bitratefloor", Key::BITRATE_FLOOR},
    {"mediaset", Key::MEDIA_SET},
    {"mediator", Key::MEDIATION_URL},
    {"playlisturl", Key::PLAYLIST_URL},
    {"stagevideo", Key::ENABLE_STAGE_VIDEO},
    {"enablestats", Key::ENABLE_DAX_REPORTING},
    {"siteid", Key::SITE_ID},
    {"uxHighlightColour", Key::COLOUR},
    {"uxHc", Key::COLOUR},
    {"uxFc", Key::FORE_COLOUR},
    {"uxAc", Key::ALT_COLOUR},
    {"uxAfc", Key::ALT_FORE_COLOUR},
    {"pagereferer", Key::EMBED_PAGE_URL},
};

/// Each of these decides where the shell or the player sends requests.
constexpr std::string_view ENDPOINT_KEYS[] = {Key::CUSTOM_DAX_URL, Key::PEXA_URL, Key::MEDIATION_URL,
    Key::SAML_MEDIATION_URL, "daxBaseURL", "customNuvexURL", "comscoreURL", "localePath"};

constexpr int DEFAULT_COLOUR = 0xF54897;
constexpr int DEFAULT_FORE_COLOUR = 0xFFFFFF;

std::string dateText(const runtime::CivilTime& date)
{
    static constexpr std::array WEEKDAYS{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array MONTHS{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return runtime::join({WEEKDAYS.at(date.weekday), MONTHS.at(date.month - 1), std::to_string(date.day),
                             runtime::paddedText(date.year, 4)},
        " ");
}

/// The clocks change on the last Sundays of March and October.
bool isSummerTime(double nowMs, int year)
{
    const auto change = [year](int month, int weekdayShift) {
        return runtime::fromUtc(
            {.year = year, .month = month, .day = 31 - (5 * year / 4 + weekdayShift) % 7, .hour = 1});
    };
    return nowMs > change(3, 4) && nowMs < change(10, 1);
}

void setDefaults(LaunchParameters& store)
{
    const double nowMs = runtime::epochMs();
    const auto today = runtime::toLocal(nowMs).value();
    const std::pair<std::string_view, Value> defaults[] = {
        {Key::TODAY, dateText(today)},
        {Key::BS_TIME, isSummerTime(nowMs, today.year)},
        {Key::WAIT_ON_PLUGIN_LOAD, "true"},
        {"isTouchScreen", "true"},
        {"shouldShow3GWarning", "false"},
        {Key::SUPPRESS_ITEM_KINDS, Value::list({"ident", "warning"})},
        {Key::AUTOPLAY, "true"},
        {Key::APP_NAME, ApplicationDefaults::APP_NAME},
        {Key::APP_TYPE, ApplicationDefaults::APP_TYPE},
        {Key::APP_VERSION, ApplicationDefaults::APP_VERSION},
        {Key::DEVICE_TYPE, ApplicationDefaults::DEVICE_TYPE},
        {Key::ENABLE_BITRATE_SWITCHING, "true"},
        {Key::STARTING_QUALITY, "60"},
        {Key::QUALITY, "medium"},
        {Key::ENABLE_LIVE_REWIND, "false"},
        {Key::MEDIA_SET, "mobile-phone-baseline"},
        {Key::FORCE_FULL_SCREEN, "true"},
        {Key::GUIDANCE_CLEARED, "true"},
    };
    for (const auto& [key, value] : defaults)
        store.setValue(key, value);
}

std::string_view currentNameOf(std::string_view key)
{
    for (const auto& [legacy, current] : LEGACY_KEYS) {
        if (key == legacy)
            return current;
    }
    return key;
}

/// None at all when one of them is malformed.
Pairs readPairs(std::string_view launchString)
{
    const auto sections = runtime::split(launchString, "/?");
    if (sections.size() < 2)
        return {};

    Pairs pairs;
    for (const auto& pair : runtime::split(sections[1], "&")) {
        const auto equals = pair.find('=');
        const auto encodedValue = equals == pair.npos ? std::string() : pair.substr(equals + 1);
        const auto key = runtime::decodeUriComponent(pair.substr(0, equals));
        const auto value = runtime::decodeUriComponent(runtime::replaceAll(encodedValue, "+", " "));
        if (!key || !value)
            return {};
        pairs.emplace_back(currentNameOf(*key), *value);
    }
    return pairs;
}

void removeUntrustedEndpoints(LaunchParameters& store)
{
    for (const auto key : ENDPOINT_KEYS) {
        if (!StringUtils::isValidDomain(store.getValue(key).as<std::string>()))
            store.removeValue(key);
    }
    if (!StringUtils::isValidHost(store.getValue(Key::MEDIATOR_HOST).as<std::string>()))
        store.removeValue(Key::MEDIATOR_HOST);
}

std::string defaultMediationUrl(const LaunchParameters& store)
{
    return "http://" + runtime::Deployment::current().text("hosts.mediaSelection")
        + "/pickwell/5/select/version/2.0/mediaset/"
        + runtime::encodePathSegment(store.getValue(Key::MEDIA_SET).toText()) + "/vpid/{id}{filter}";
}

Value controlsOptions(const LaunchParameters& store)
{
    const auto controls = Value::record({
        {"volumeSlider", false},
        {"enableLiveRewind", store.getValueAsBoolean(Key::ENABLE_LIVE_REWIND)},
        {"timeout", ApplicationDefaults::UX_TIMEOUT.count()},
    });
    if (store.getValue(Key::PRODUCT) == "saffrel")
        controls.set("saffrelPlay", true);
    return controls;
}

Value localeOptions(const LaunchParameters& store)
{
    const auto locale = Value::record({{"lang", store.getValue(Key::LANG)}});
    if (store.hasValue(Key::LANG_PATH))
        locale.set("path", store.getValue(Key::LANG_PATH));
    return locale;
}

Value lookOptions(const LaunchParameters& store)
{
    const auto options = Value::record({
        {"colour", store.getValueOrDefault(Key::COLOUR, DEFAULT_COLOUR)},
        {"foreColour", store.getValueOrDefault(Key::FORE_COLOUR, DEFAULT_FORE_COLOUR)},
        {"alternateColour", store.getValue(Key::ALT_COLOUR)},
        {"alternateForeColour", store.getValue(Key::ALT_FORE_COLOUR)},
        {"controls", controlsOptions(store)},
        {"fullscreen", Value::record({{"enabled", false}, {"dblclick", false}})},
        {"touchMode", true},
        {"guidance", Value::record({{"pinRequired", false}, {"enabled", false}})},
        {"embed", Value::record({{"enabled", false}})},
    });
    if (store.hasValue(Key::LANG))
        options.set("locale", localeOptions(store));
    return options;
}

Value statsObject(const LaunchParameters& store)
{
    if (store.hasValue(Key::STATS_OBJECT))
        return runtime::parseJson(store.getValue(Key::STATS_OBJECT).toText()).value_or(Value::record());

    const auto stats = Value::record();
    for (const auto key : {Key::PARENT_PID, Key::PARENT_PID_TYPE, Key::DEVICE_ID})
        stats.set(key, store.getValueOrDefault(key, ""));
    return stats;
}

void deriveValues(LaunchParameters& store)
{
    if (const double positionMs = store.getValue(Key::PLAYBACK_POSITION).toNumber(); positionMs > 0)
        store.setValue(Key::START_TIME, positionMs / 1000);
    store.setValue(Key::EMBED_PAGE_URL, ApplicationDefaults::APP_NAME + ApplicationDefaults::APP_VERSION);
    if (!store.hasValue(Key::MEDIATION_URL))
        store.setValue(Key::MEDIATION_URL, defaultMediationUrl(store));
    store.setUiOptions(lookOptions(store));
    store.setValue(Key::STATS_OBJECT, statsObject(store));
}

} // namespace

LaunchParameters LaunchParametersParser::getParameters(std::string_view launchString)
{
    LaunchParameters store;
    setDefaults(store);
    for (const auto& [key, value] : readPairs(launchString))
        store.setValue(key, value);
    removeUntrustedEndpoints(store);
    deriveValues(store);
    return store;
}

} // namespace shell
