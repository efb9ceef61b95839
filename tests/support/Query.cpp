/*
 * Splits a query string into decoded pairs and prints chosen ones in the caller's order.
 */
#include "support/Query.h"

#include "runtime/base/Text.h"
#include "runtime/base/UriCoding.h"

namespace support {

using namespace runtime;

Query queryOf(std::string_view url)
{
    Query query;
    // Without a "?", `find` gives npos, and npos + 1 is 0, so the whole text is taken as
    // parameters.
    for (const auto& parameter : split(url.substr(url.find('?') + 1), "&")) {
        const auto parts = split(parameter, "=");
        query[decodeUriComponent(parts.at(0)).value()] = decodeUriComponent(parts.at(1)).value();
    }
    return query;
}

std::string pick(const Query& query, std::string_view keys)
{
    std::vector<std::string> parameters;
    for (const auto& key : split(keys, " ")) {
        if (query.contains(key))
            parameters.push_back(key + "=" + query.at(key));
    }
    return join(parameters, " ");
}

} // namespace support
