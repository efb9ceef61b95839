#include "playback/mediation/RequestGenerators.h"

#include "playback/model/StringUtils.h"
#include "runtime/app/Deployment.h"
#include "runtime/base/UriCoding.h"

#include <cmath>

namespace playback {

namespace {

constexpr std::string_view ASN = "1";

std::string_view withoutQueryAndFinalSlashes(std::string_view url)
{
    url = url.substr(0, url.find('?'));
    while (url.ends_with('/') || url.ends_with('\\'))
        url.remove_suffix(1);
    return url;
}

std::string proofOf(const std::string& vpid)
{
    return StringUtils::doSHA1Hash(runtime::Deployment::current().text("mediaSelection.requestProof") + vpid);
}

std::string queryValue(std::string_view value)
{
    return value.empty() ? "null" : runtime::encodeUriComponent(value);
}

} // namespace

CustomRequestGenerator::CustomRequestGenerator(
    std::string_view urlTemplate, std::string_view vpid, std::string_view query, double ceiling)
    : _urlTemplate(urlTemplate)
    , _vpid(vpid)
    , _query(query)
    , _ceiling(ceiling)
{
}

std::optional<std::string> CustomRequestGenerator::getUrl() const
{
    // No escaping keeps a server from reading these two ids as steps along the path.
    if (_urlTemplate.empty() || _vpid == "." || _vpid == "..")
        return std::nullopt;

    // The id goes in last, so nothing in it is taken for a placeholder.
    auto url = StringUtils::replace(withoutQueryAndFinalSlashes(_urlTemplate), "{filter}", "");
    url = StringUtils::replace(url, "{id}", runtime::encodeUriComponent(_vpid));
    if (_ceiling != 0 && !std::isnan(_ceiling))
        url += "/ceiling/" + runtime::numberText(_ceiling);
    return url + "/atk/" + proofOf(_vpid) + "/asn/" + std::string(ASN) + "/" + _query;
}

TobrinRequestGenerator::TobrinRequestGenerator(TobrinRequestProperties properties)
    : _properties(std::move(properties))
{
}

std::optional<std::string> TobrinRequestGenerator::getUrl() const
{
    return "http://" + runtime::Deployment::current().text("hosts.tokenIssuing") + "/pickwell/4/tobrin/?server="
        + queryValue(_properties.server) + "&identifier=" + queryValue(_properties.identifier)
        + "&kind=" + queryValue(_properties.kind) + "&application=" + queryValue(_properties.application);
}

} // namespace playback
