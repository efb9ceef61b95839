/*
 * Checks URLs and hosts against the deployment's domain list, and builds text formats scaled for
 * the screen. The URL check cuts out the host part and leaves the rest to the host check.
 */
#include "shell/utils/StringUtils.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Text.h"
#include "runtime/base/Url.h"
#include "shell/utils/SimpleDPICalculator.h"

#include <algorithm>

namespace shell {

namespace {

// Empty text is refused, so "host:" fails.
bool isPort(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, runtime::isDigit);
}

} // namespace

bool StringUtils::isValidDomain(std::string_view url)
{
    constexpr std::string_view SEPARATOR = "://";
    const auto schemeEnd = url.find(SEPARATOR);
    const auto scheme = runtime::toLower(url.substr(0, schemeEnd));
    if (schemeEnd == url.npos || (scheme != "http" && scheme != "https"))
        return false;

    url.remove_prefix(schemeEnd + SEPARATOR.size());
    return isValidHost(url.substr(0, url.find_first_of("/?#")));
}

bool StringUtils::isValidHost(std::string_view host)
{
    // The first colon decides, so "user:pw@host" fails: "pw@host" is no port.
    const auto colon = host.find(':');
    if (colon != host.npos && !isPort(host.substr(colon + 1)))
        return false;

    const auto name = host.substr(0, colon);
    return runtime::isPlainHost(name)
        && std::ranges::any_of(runtime::Deployment::current().texts("domains.trusted"),
            [name](const std::string& domain) { return runtime::liesUnderDomain(name, domain); });
}

runtime::TextFormat StringUtils::getTextFormat(double size, runtime::Colour colour)
{
    return {
        .font = std::string(runtime::SANS_FONT),
        .size = SimpleDPICalculator::adjustForDPI(size),
        .color = colour,
        .align = runtime::TextAlign::Left,
    };
}

} // namespace shell
