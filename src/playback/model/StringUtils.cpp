/*
 * Hashes, checks and fills in texts such as URLs without keeping any state.
 */
#include "playback/model/StringUtils.h"

#include "runtime/app/DomainList.h"
#include "runtime/base/Text.h"
#include "runtime/data/Sha1.h"

namespace playback {

std::string StringUtils::doSHA1Hash(std::string_view text)
{
    return runtime::sha1Hex(text);
}

bool StringUtils::isAbsoluteUrl(std::string_view url)
{
    return url.starts_with("http://") || url.starts_with("https://");
}

bool StringUtils::isValidDomain(std::string_view url)
{
    return runtime::isUrlUnderDomainsOf("domains.playlist", url);
}

std::string StringUtils::replace(std::string_view text, std::string_view token, std::optional<std::string_view> value)
{
    std::string result;
    while (!text.empty()) {
        // An empty token would match everywhere and remove nothing, so the loop would never end
        // without the first test. Near the end the piece is shorter than the token and cannot
        // match.
        if (!token.empty() && runtime::equalsIgnoringCase(text.substr(0, token.size()), token)) {
            // An inserted value is not searched again.
            result += value.value_or("null");
            text.remove_prefix(token.size());
        } else {
            result += text.front();
            text.remove_prefix(1);
        }
    }
    return result;
}

} // namespace playback
