#include "player/loaders/URLUtils.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Text.h"
#include "runtime/base/Url.h"

#include <algorithm>

namespace player {

namespace {

constexpr std::pair<std::string_view, std::string_view> ENVIRONMENTS[]{
    {"int", "int"}, {"test", "test"}, {"stage", "stage"}, {"national", "int"}};

bool isMakers(const runtime::Url& url)
{
    return url.isHttp() && !url.userInfo()
        && std::ranges::any_of(runtime::Deployment::current().texts("domains.statisticsEnvironment"),
            [&](const std::string& domain) { return runtime::liesUnderDomain(url.host(), domain); });
}

} // namespace

std::string URLUtils::getCurrentDomain(std::string_view url)
{
    if (const auto parsed = runtime::Url::parse(url); parsed && isMakers(*parsed)) {
        // The label counts as it is written, so it comes from the text and not from the lower-cased host.
        const auto secondLabel = runtime::split(url, ".")[1];
        for (const auto& [label, environment] : ENVIRONMENTS) {
            if (secondLabel == label)
                return std::string(environment);
        }
    }
    return "ordwyn";
}

} // namespace player
