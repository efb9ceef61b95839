#include "shell/launch/SamlToken.h"

#include "runtime/base/LooseRecord.h"
#include "runtime/data/Json.h"

namespace shell {

using runtime::Value;

namespace {

constexpr std::string_view TOKEN_KEY = "samltoken";

/// Whether there were any.
bool removeTokens(const Value& value)
{
    bool removed = value.has(TOKEN_KEY);
    if (removed)
        value.asRecord<runtime::LooseRecord>()->remove(TOKEN_KEY);
    for (const auto& key : value.keys())
        removed |= removeTokens(value[key]);
    if (const auto elements = value.asList()) {
        for (const auto& element : *elements)
            removed |= removeTokens(element);
    }
    return removed;
}

} // namespace

std::string withoutSamlToken(std::string_view playlistObject)
{
    const auto playlist = runtime::parseJson(playlistObject);
    // In a text that cannot be read there is no telling where a token ends.
    if (!playlist)
        return std::string(playlistObject.substr(0, playlistObject.find(TOKEN_KEY)));
    return removeTokens(*playlist) ? runtime::toJson(*playlist) : std::string(playlistObject);
}

} // namespace shell
