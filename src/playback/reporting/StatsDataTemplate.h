#pragma once

#include <string>
#include <string_view>

namespace playback {

/// The wire format of the pixels. The names in braces are `StatsExtendedFields`.
struct DefaultStatsTemplates {
    /// Positional fields, which follow the pixel URL.
    static constexpr std::string_view DEFAULT_BASE_TEMPLATE =
        "?~RS~s~RS~{s}~RS~t~RS~{t}~RS~i~RS~{i}~RS~p~RS~0~RS~a~RS~{a}~RS~u~RS~{u}~RS~r~RS~{r}"
        "~RS~q~RS~x0m=0.28&x0s={x0s}&x0e={x0e}{extendedTemplate}~RS~z~RS~0~RS~";
    static constexpr std::string_view DEFAULT_GRELL_TEMPLATE =
        "?~RS~s~RS~{siteId}~RS~t~RS~{pageType}_{eventType}~RS~i~RS~{uniqueId}~RS~p~RS~{parentSection}"
        "~RS~a~RS~{edition}~RS~u~RS~{pageUrl}~RS~r~RS~{referer}~RS~q~RS~{queryString}~RS~z~RS~{randomNumber}~RS~";
    static constexpr std::string_view DEFAULT_GRELL_OVERRIDE_BASE_TEMPLATE =
        "?~RS~s~RS~News~RS~t~RS~{t}~RS~i~RS~{i}~RS~p~RS~0~RS~a~RS~{a}~RS~u~RS~{u}~RS~r~RS~{r}"
        "~RS~q~RS~x0m=0.28&x0s={x0s}&x0e={x0e}{extendedTemplate}~RS~z~RS~0~RS~";

    /// Parameter lists, which take the place of {extendedTemplate}. These hold the runtime's version text.
    static const std::string DEFAULT_COMPLETE_TEMPLATE;
    static const std::string DEFAULT_FAIL_TEMPLATE;
    static const std::string DEFAULT_LEGACY_FAIL_TEMPLATE;
    static const std::string DEFAULT_OPEN_TEMPLATE;
    static const std::string DEFAULT_PAUSE_TEMPLATE;
    static const std::string DEFAULT_PLAY_TEMPLATE;
    static const std::string DEFAULT_PLAYING_TEMPLATE;
    static const std::string DEFAULT_RESUME_TEMPLATE;
    static const std::string DEFAULT_SEEK_TEMPLATE;
    static const std::string DEFAULT_GRELL_OVERRIDE_OPEN_TEMPLATE;
    static const std::string DEFAULT_GRELL_OVERRIDE_PLAY_TEMPLATE;

    static constexpr std::string_view DEFAULT_GRELL_OVERRIDE_PLAYING_TEMPLATE =
        "&xb={xb}&xba={xba}&xbc=0&xc={xc}&xcc={xcc}&xj=0&xfc=0&xfo={xfo}&xmt={xmt}&xs1={xs1}&xta={xta}&xtd={xtd}"
        "&xtp={xtp}&xvp={xvp}&xz1={xz1}&xv1={xv1}";
    static constexpr std::string_view DEFAULT_GRELL_OVERRIDE_COMPLETE_TEMPLATE =
        "&xfc=0&xs1={xs1}&xta={xta}&xtd={xtd}&xtp={xtp}&xvp={xvp}&xz1={xz1}&xv1={xv1}";
    static constexpr std::string_view DEFAULT_GRELL_OVERRIDE_FAIL_TEMPLATE =
        "&xcc={xcc}&xfc=0&xvp={xvp}&xe={xe}&xen={xen}&xet={xet}&xec={xec}";
};

/// The pixel URL and the templates of one profile.
struct StatsDataTemplate {
    /// Starts with the deployment's pixel URL.
    StatsDataTemplate();

    std::string customNuvexURL;
    /// The reporter fills the item's and the page's fields into it at each play and connection attempt.
    std::string baseTemplate{DefaultStatsTemplates::DEFAULT_BASE_TEMPLATE};
    std::string grellTemplate{DefaultStatsTemplates::DEFAULT_GRELL_TEMPLATE};

    std::string completeTemplate = DefaultStatsTemplates::DEFAULT_COMPLETE_TEMPLATE;
    std::string failTemplate = DefaultStatsTemplates::DEFAULT_FAIL_TEMPLATE;
    std::string legacyFailTemplate = DefaultStatsTemplates::DEFAULT_LEGACY_FAIL_TEMPLATE;
    std::string openTemplate = DefaultStatsTemplates::DEFAULT_OPEN_TEMPLATE;
    std::string pauseTemplate = DefaultStatsTemplates::DEFAULT_PAUSE_TEMPLATE;
    std::string playTemplate = DefaultStatsTemplates::DEFAULT_PLAY_TEMPLATE;
    std::string playingTemplate = DefaultStatsTemplates::DEFAULT_PLAYING_TEMPLATE;
    std::string resumeTemplate = DefaultStatsTemplates::DEFAULT_RESUME_TEMPLATE;
    std::string seekTemplate = DefaultStatsTemplates::DEFAULT_SEEK_TEMPLATE;

    /// The news forms of the templates above. No report uses them.
    std::string grellBaseTemplate{DefaultStatsTemplates::DEFAULT_GRELL_OVERRIDE_BASE_TEMPLATE};
    std::string grellCompleteTemplate{DefaultStatsTemplates::DEFAULT_GRELL_OVERRIDE_COMPLETE_TEMPLATE};
    std::string grellFailTemplate{DefaultStatsTemplates::DEFAULT_GRELL_OVERRIDE_FAIL_TEMPLATE};
    std::string grellOpenTemplate = DefaultStatsTemplates::DEFAULT_GRELL_OVERRIDE_OPEN_TEMPLATE;
    std::string grellPlayTemplate = DefaultStatsTemplates::DEFAULT_GRELL_OVERRIDE_PLAY_TEMPLATE;
    std::string grellPlayingTemplate{DefaultStatsTemplates::DEFAULT_GRELL_OVERRIDE_PLAYING_TEMPLATE};
};

} // namespace playback
