/*
 * Derives the statistics environment from the player's URL by a domain check and then a table
 * lookup.
 */
#include "player/loaders/URLUtils.h"

#include "runtime/app/DomainList.h"
#include "runtime/base/Text.h"

namespace player {

namespace {

// Label first, reported environment second: "national" counts as "int".
constexpr std::pair<std::string_view, std::string_view> ENVIRONMENTS[]{
    {"int", "int"}, {"test", "test"}, {"stage", "stage"}, {"national", "int"}};

} // namespace

std::string URLUtils::getCurrentDomain(std::string_view url)
{
    if (runtime::isUrlUnderDomainsOf("domains.statisticsEnvironment", url)) {
        // The split covers the whole URL, so piece 0 holds the scheme with the first host label,
        // and piece 1 is the second label. A label outside the table falls through to the live
        // environment.
        const auto secondLabel = runtime::split(url, ".")[1];
        for (const auto& [label, environment] : ENVIRONMENTS) {
            if (secondLabel == label)
                return std::string(environment);
        }
    }
    return "ordwyn";
}

} // namespace player
