#pragma once

#include <map>
#include <string>
#include <string_view>

namespace support {

using Query = std::map<std::string, std::string>;

/// The decoded parameters of a URL or a request target.
Query queryOf(std::string_view url);

/// "a=1 b=2" for the keys "a b". A key that the query lacks is left out.
std::string pick(const Query& query, std::string_view keys);

} // namespace support
