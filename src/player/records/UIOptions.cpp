/*
 * Holds the parsing and name lookup for the interface options, as a tree with `UIOptions` at its
 * root. A parse reads the root's own values first, then mini mode, then the effects of mini mode
 * on the spinner and controls, and last the remaining option records, which are updated in place.
 * Options derived from `UIOption` share the reading of "enabled" and add their own keys in
 * `doParse`. The field tables serve lookup by name, which the root also uses to reach its option
 * records.
 */
#include "player/records/UIOptions.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Text.h"

#include <algorithm>
#include <cmath>

namespace player {

using core::Utils;
using runtime::FieldTable;
using runtime::Value;

namespace {

// Matching ignores case, so "SeekBar" gives "seekbar". Anything that isn't text, and any unknown
// word, gives the default mode, so `mode` never gets an unlisted value from a parse.
std::string toMode(const Value& value)
{
    const auto mode = value.isText() ? runtime::toLower(value.toText()) : "";
    const bool known = mode == ControlBarOption::MODE_SEEKBAR || mode == ControlBarOption::MODE_CONTROLS;
    return known ? mode : std::string(ControlBarOption::MODE_DEFAULT);
}

/// Far beyond any use, and low enough that scaled sizes still fit an integer.
constexpr double LARGEST_SIZE_ADJUST = 100;

// Zero, negative numbers and NaN fail the comparison and give the fallback; larger values are cut
// to `largest`. For `sizeAdjust`, 0 gives 1, 1.5 stays and 250 gives 100. The timeout passes no
// limit, so a positive one is kept whatever its size.
Utils::Parser positiveOr(double fallback, double largest = runtime::INFINITE)
{
    return [=](const Value& value) { return value.toNumber() > 0 ? std::min(value.toNumber(), largest) : fallback; };
}

} // namespace

// Takes only the initial state and parses nothing: `UIOptions` creates its option records with
// defaults and fills them later.
UIOption::UIOption(bool enabled)
    : enabled(enabled)
{
}

// Reads "enabled" here so that a derived option's `doParse` handles just its own keys. An override
// of `parse` that skipped this one would lose the switch. A plain `UIOption` adds no `doParse` and
// so has no further keys of its own.
void UIOption::parse(const Value& source)
{
    read(source, {{"enabled", Utils::toBoolean}});
    Data::parse(source);
}

const FieldTable& UIOption::fields() const
{
    static const FieldTable table{
        {"enabled", &UIOption::enabled},
    };
    return table;
}

void SubtitleOption::doParse(const Value& source)
{
    read(source, {{"defaultOn", Utils::toBoolean}, {"position"}, {"yOffset"}, {"contrast"}});
}

const FieldTable& SubtitleOption::fields() const
{
    // Extends the base table rather than starting a new one, so "enabled" can still be found by
    // name on the derived option. The table is static and built on the first call.
    static const auto table = extend(UIOption::fields(),
        {
            {"defaultOn", &SubtitleOption::defaultOn},
            {"position", &SubtitleOption::position},
            {"yOffset", &SubtitleOption::yOffset},
            {"contrast", &SubtitleOption::contrast},
        });
    return table;
}

void ControlBarOption::doParse(const Value& source)
{
    // The source calls the graphic "popoutGraphic", while the field is `popoutGraphicSrc`. A
    // timeout or size that isn't positive goes back to its default instead of keeping the value
    // from an earlier parse.
    read(source,
        {
            {"always", Utils::toBoolean},
            {"availableOnMediaEnded", Utils::toBoolean},
            {"volumeSlider", Utils::toBoolean},
            {"mode", toMode},
            {"popout", Utils::toBoolean},
            {"popoutGraphicSrc", {}, "popoutGraphic"},
            {"saffrelPlay", Utils::toBoolean},
            {"spaceControlsPlayback", Utils::toBoolean},
            {"enableLiveRewind", Utils::toBoolean},
            {"timeout", positiveOr(DEFAULT_TIMEOUT_MS)},
            {"activeStartsAt"},
            {"sizeAdjust", positiveOr(1, LARGEST_SIZE_ADJUST)},
        });
}

const FieldTable& ControlBarOption::fields() const
{
    static const auto table = extend(UIOption::fields(),
        {
            {"always", &ControlBarOption::always},
            {"availableOnMediaEnded", &ControlBarOption::availableOnMediaEnded},
            {"volumeSlider", &ControlBarOption::volumeSlider},
            {"mode", &ControlBarOption::mode},
            {"popout", &ControlBarOption::popout},
            {"popoutGraphicSrc", &ControlBarOption::popoutGraphicSrc},
            {"saffrelPlay", &ControlBarOption::saffrelPlay},
            {"spaceControlsPlayback", &ControlBarOption::spaceControlsPlayback},
            {"enableLiveRewind", &ControlBarOption::enableLiveRewind},
            {"timeout", &ControlBarOption::timeout},
            {"activeStartsAt", &ControlBarOption::activeStartsAt},
            {"sizeAdjust", &ControlBarOption::sizeAdjust},
        });
    return table;
}

void MiniModeOption::doParse(const Value& source)
{
    // Only the colour is read here; whether mini mode is on comes from "enabled", and its effects
    // on other options are applied by `UIOptions::applyMiniMode`.
    read(source, {{"backgroundColour", Utils::toColour}});
}

const FieldTable& MiniModeOption::fields() const
{
    static const auto table = extend(UIOption::fields(),
        {
            {"backgroundColour", &MiniModeOption::backgroundColour},
        });
    return table;
}

void GuidanceOption::doParse(const Value& source)
{
    read(source, {{"pinRequired", Utils::toBoolean}, {"useFlashGuidance", Utils::toBoolean}});
}

const FieldTable& GuidanceOption::fields() const
{
    static const auto table = extend(UIOption::fields(),
        {
            {"pinRequired", &GuidanceOption::pinRequired},
            {"useFlashGuidance", &GuidanceOption::useFlashGuidance},
        });
    return table;
}

void FullScreenOption::doParse(const Value& source)
{
    read(source, {{"dblclick", Utils::toBoolean}});
}

const FieldTable& FullScreenOption::fields() const
{
    static const auto table = extend(UIOption::fields(),
        {
            {"dblclick", &FullScreenOption::dblclick},
        });
    return table;
}

void PosterOption::doParse(const Value& source)
{
    read(source,
        {
            {"effects", Utils::toBoolean},
            {"availableWhenPaused", Utils::toBoolean},
            {"availableWhenSettingUp", Utils::toBoolean},
        });
}

const FieldTable& PosterOption::fields() const
{
    static const auto table = extend(UIOption::fields(),
        {
            {"effects", &PosterOption::effects},
            {"availableWhenPaused", &PosterOption::availableWhenPaused},
            {"availableWhenSettingUp", &PosterOption::availableWhenSettingUp},
        });
    return table;
}

void CTAOption::doParse(const Value& source)
{
    read(source, {{"saffrel", Utils::toBoolean}, {"backgroundColour", Utils::toColour}});
}

const FieldTable& CTAOption::fields() const
{
    static const auto table = extend(UIOption::fields(),
        {
            {"saffrel", &CTAOption::saffrel},
            {"backgroundColour", &CTAOption::backgroundColour},
        });
    return table;
}

void MarkerOption::doParse(const Value& source)
{
    // A "suppressMarkerKinds" that isn't a list becomes null, so readers of the field must check
    // it before use.
    read(source,
        {
            {"colour", Utils::toColour},
            {"foreColour", Utils::toColour},
            {"spoilerMode", Utils::toBoolean},
            {"suppressMarkerKinds", &Value::asList},
            {"hideBelowWidth", Utils::toInt},
            {"reportProgress", Utils::toBoolean},
        });
}

const FieldTable& MarkerOption::fields() const
{
    static const auto table = extend(UIOption::fields(),
        {
            {"colour", &MarkerOption::colour},
            {"foreColour", &MarkerOption::foreColour},
            {"spoilerMode", &MarkerOption::spoilerMode},
            {"suppressMarkerKinds", &MarkerOption::suppressMarkerKinds},
            {"hideBelowWidth", &MarkerOption::hideBelowWidth},
            {"reportProgress", &MarkerOption::reportProgress},
        });
    return table;
}

void BufferOption::doParse(const Value& source)
{
    // "top" and "left" in the source are percentages and land in `topPercent` and `leftPercent`.
    // "height" isn't read, because the spinner is square and its width decides both: a width of 80
    // gives a height of 80.
    read(source,
        {
            {"width", Utils::toInt},
            {"thickness", Utils::toInt},
            {"topPercent", Utils::toInt, "top"},
            {"leftPercent", Utils::toInt, "left"},
        });
}

const FieldTable& BufferOption::fields() const
{
    // `height` has no storage, so its entry pairs a getter with a setter. Setting it to 40 makes
    // `width` 40 as well.
    static const auto table = extend(UIOption::fields(),
        {
            {"width", &BufferOption::width},
            {"height", &BufferOption::height, &BufferOption::setHeight},
            {"thickness", &BufferOption::thickness},
            {"topPercent", &BufferOption::topPercent},
            {"leftPercent", &BufferOption::leftPercent},
        });
    return table;
}

// Runs whenever a `LocaleOption` is built, as the default of `path`, so the deployment has to be
// available by then. "{lang}" stays in the result as it is, to be filled in by whoever uses the
// path.
std::string LocaleOption::defaultPath()
{
    return "http://" + runtime::Deployment::current().text("hosts.translations")
        + "/dorvak/translations/vantor/{lang}.xml";
}

void LocaleOption::doParse(const Value& source)
{
    read(source, {{"lang"}, {"path"}});
}

const FieldTable& LocaleOption::fields() const
{
    // Starts its own table because `LocaleOption` derives from `Data` directly, so it has no
    // "enabled".
    static const FieldTable table{
        {"lang", &LocaleOption::lang},
        {"path", &LocaleOption::path},
    };
    return table;
}

UIOptions::UIOptions(const Value& source)
{
    parse(source);
}

// The fallback is worked out at the call and not stored, so an unset alternate follows later
// changes of `colour`. Setting NaN makes it unset again. Black, being 0, counts as a set colour.
double UIOptions::alternateColour() const
{
    return std::isnan(_alternateColour) ? colour : _alternateColour;
}

double UIOptions::alternateForeColour() const
{
    return std::isnan(_alternateForeColour) ? foreColour : _alternateForeColour;
}

void UIOptions::doParse(const Value& source)
{
    // Without a record nothing below runs, not even the mini mode step, so the default constructor
    // leaves the options at their initial values.
    if (!source.isRecord())
        return;

    // Comes before `applyMiniMode`, which needs the new `allowAudioControlsToHide`.
    read(source,
        {
            {"colour", Utils::toColour},
            {"foreColour", Utils::toColour},
            {"alternateColour", Utils::toColour},
            {"alternateForeColour", Utils::toColour},
            {"touchMode", Utils::toBoolean},
            {"displayCover", Utils::toBoolean},
            {"allowAudioControlsToHide", Utils::toBoolean},
        });
    // Mini mode is parsed ahead of the other options and is left out of the loop below. Its
    // effects are defaults that the payload may override: with mini mode on and "controls" giving
    // "always" as false, the controls end with false. Applied after the loop, they would overwrite
    // the host's choice.
    miniMode->parse(source["miniMode"]);
    applyMiniMode();
    // The result of the lookup is used without a null check, so a name in this list must also be
    // in `fields` and refer to a record.
    for (const auto* option : {"buffer", "controls", "cta", "errorDialog", "guidance", "poster", "subtitles",
             "fullscreen", "locale", "embed", "embedded", "touchScroll", "markers", "chromecast"})
        get(option).asRecord<Data>()->parse(source[option]);
}

// The spinner is on exactly when mini mode is off. With mini mode off, `always` becomes false.
// With it on, `always` becomes true, unless the audio controls may hide, in which case it keeps
// its former value. So a later payload with just a colour, while mini mode is off, resets an
// `always` that an earlier payload had set.
void UIOptions::applyMiniMode()
{
    buffer->enabled = !miniMode->enabled;
    if (!miniMode->enabled || !allowAudioControlsToHide)
        controls->always = miniMode->enabled;
}

const FieldTable& UIOptions::fields() const
{
    // The alternate colours go through their accessors, so a lookup by name gives the fallback
    // colour, not the NaN that marks them as unset.
    static const FieldTable table{
        {"colour", &UIOptions::colour},
        {"foreColour", &UIOptions::foreColour},
        {"alternateColour", &UIOptions::alternateColour, &UIOptions::setAlternateColour},
        {"alternateForeColour", &UIOptions::alternateForeColour, &UIOptions::setAlternateForeColour},
        {"touchMode", &UIOptions::touchMode},
        {"displayCover", &UIOptions::displayCover},
        {"allowAudioControlsToHide", &UIOptions::allowAudioControlsToHide},
        {"buffer", &UIOptions::buffer},
        {"fullscreen", &UIOptions::fullscreen},
        {"controls", &UIOptions::controls},
        {"cta", &UIOptions::cta},
        {"errorDialog", &UIOptions::errorDialog},
        {"guidance", &UIOptions::guidance},
        {"poster", &UIOptions::poster},
        {"subtitles", &UIOptions::subtitles},
        {"locale", &UIOptions::locale},
        {"embed", &UIOptions::embed},
        {"embedded", &UIOptions::embedded},
        {"touchScroll", &UIOptions::touchScroll},
        {"miniMode", &UIOptions::miniMode},
        {"markers", &UIOptions::markers},
        {"chromecast", &UIOptions::chromecast},
    };
    return table;
}

} // namespace player
