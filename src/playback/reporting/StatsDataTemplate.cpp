/*
 * Builds the default templates of the page statistics reports and the pixel URL that goes in front
 * of them. A template is a run of query fields in which a name in braces marks a value to be
 * filled in for a report, while the runtime version is written in once. Several templates copy or
 * extend the complete template, so an edit there reaches them too.
 */
#include "playback/reporting/StatsDataTemplate.h"

#include "runtime/app/Deployment.h"
#include "runtime/app/SystemFacts.h"
#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"

namespace playback {

namespace {

// Runs while the constants below are initialised, so SystemFacts has to be usable by then.
std::string runtimeVersion()
{
    return "&xf=" + runtime::encodeUriComponent(runtime::SystemFacts::current().versionText);
}

} // namespace

// Has to stay ahead of the constants built from it. Those in one file are initialised in the order
// of their definitions, and an earlier one would read a string that does not exist yet.
const std::string DefaultStatsTemplates::DEFAULT_COMPLETE_TEMPLATE =
    "&xb={xb}&xba={xba}&xbc={xbc}&xby={xby}&xbd={xbd}&xc={xc}&xcc={xcc}&xcn={xcn}&xct={xct}&xcs={xcs}&xj=0"
    + runtimeVersion()
    + "&xfc=0&xfo={xfo}&xl={xl}&xlr={xlr}&xmt={xmt}&xst={xst}&xs1={xs1}&xta={xta}&xtd={xtd}&xtp={xtp}&xto={xto}"
      "&xtc={xtc}&xvp={xvp}&xz1={xz1}&xv1={xv1}&xdf={xdf}&xtmr={xtmr}&xtlp={xtlp}";
const std::string DefaultStatsTemplates::DEFAULT_PAUSE_TEMPLATE = DEFAULT_COMPLETE_TEMPLATE;
const std::string DefaultStatsTemplates::DEFAULT_PLAYING_TEMPLATE = DEFAULT_COMPLETE_TEMPLATE;
const std::string DefaultStatsTemplates::DEFAULT_RESUME_TEMPLATE = DEFAULT_COMPLETE_TEMPLATE;
// Puts the extra field right after xtc. The search text has to match the complete template
// exactly, or the seek template goes without xtf.
const std::string DefaultStatsTemplates::DEFAULT_SEEK_TEMPLATE =
    runtime::replaceFirst(DEFAULT_COMPLETE_TEMPLATE, "&xtc={xtc}", "&xtc={xtc}&xtf={xtf}");

const std::string DefaultStatsTemplates::DEFAULT_FAIL_TEMPLATE =
    DEFAULT_COMPLETE_TEMPLATE + "&xe={xe}&xen={xen}&xet={xet}&xec={xec}";
// The second closing brace is part of the wire format.
const std::string DefaultStatsTemplates::DEFAULT_LEGACY_FAIL_TEMPLATE = DEFAULT_COMPLETE_TEMPLATE + "&xe={xe}}";

// Written out separately, so a field added to the complete template does not appear here.
const std::string DefaultStatsTemplates::DEFAULT_OPEN_TEMPLATE =
    "&xb={xb}&xc={xc}&xcc={xcc}&xcn={xcn}&xct={xct}&xcs={xcs}&xfo={xfo}&xl={xl}" + runtimeVersion()
    + "&xfc=0&xmt={xmt}&xst={xst}&xs1={xs1}&xvp={xvp}&xz1={xz1}&xtmc={xtmc}&xtmr={xtmr}&xlr={xlr}";
const std::string DefaultStatsTemplates::DEFAULT_PLAY_TEMPLATE = runtimeVersion()
    + "&xfc=0&xj=0&xp=0&xpt={xpt}&xvp={xvp}&xv1={xv1}&xtlp={xtlp}&xtmr={xtmr}"
      "&jed={edition}&jpt={pageType}&juid={uniqueId}&jps={parentSection}";

const std::string DefaultStatsTemplates::DEFAULT_GRELL_OVERRIDE_OPEN_TEMPLATE =
    "&xc={xc}&xcc={xcc}&xcs={xcs}" + runtimeVersion() + "&xfc=0&xmt={xmt}";
const std::string DefaultStatsTemplates::DEFAULT_GRELL_OVERRIDE_PLAY_TEMPLATE =
    runtimeVersion() + "&xfc=0&xj=0&xp=0&xvp={xvp}&xv1={xv1}";

// sendReport appends its text directly to this URL, so any separator has to come from the
// templates.
StatsDataTemplate::StatsDataTemplate()
    : customNuvexURL("http://" + runtime::Deployment::current().text("hosts.pageStatistics") + "/o.gif")
{
}

} // namespace playback
