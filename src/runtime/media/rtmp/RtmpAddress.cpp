#include "runtime/media/rtmp/RtmpAddress.h"

#include "runtime/base/Number.h"
#include "runtime/base/Text.h"

#include <algorithm>

namespace runtime {

namespace {

constexpr struct Scheme {
    std::string_view prefix;
    bool isTunnelled;
    bool isEncrypted;
    std::string_view port;
} SCHEMES[]{
    {"rtmp://", false, false, "1935"},
    {"rtmpe://", false, true, "1935"},
    {"rtmpt://", true, false, "80"},
    {"rtmpte://", true, true, "80"},
};

bool isHost(std::string_view host)
{
    const bool isBracketed = host.starts_with('[') && host.ends_with(']');
    const auto name = isBracketed ? host.substr(1, host.size() - 2) : host;
    const std::string_view marks = isBracketed ? ".:" : ".-_";
    return !name.empty() && std::ranges::all_of(name, [marks](char c) {
        return isLetter(c) || isDigit(c) || marks.find(c) != std::string_view::npos;
    });
}

bool isPort(std::string_view port)
{
    return std::ranges::all_of(port, isDigit) && parseNumber(port) >= 1 && parseNumber(port) <= 0xFFFF;
}

} // namespace

std::optional<RtmpAddress> RtmpAddress::parse(std::string_view url)
{
    const auto scheme = std::ranges::find_if(SCHEMES,
        [url](const Scheme& each) { return equalsIgnoringCase(url.substr(0, each.prefix.size()), each.prefix); });
    if (scheme == std::end(SCHEMES))
        return std::nullopt;

    const auto rest = url.substr(scheme->prefix.size());
    const auto authority = rest.substr(0, rest.find('/'));
    const auto colon = authority.ends_with(']') ? std::string_view::npos : authority.rfind(':');
    const auto host = authority.substr(0, colon);
    const auto port = colon == std::string_view::npos ? scheme->port : authority.substr(colon + 1);
    if (!isHost(host) || !isPort(port))
        return std::nullopt;

    return RtmpAddress{.url = std::string(url),
        .isTunnelled = scheme->isTunnelled,
        .isEncrypted = scheme->isEncrypted,
        .server = std::string(host) + ':' + std::string(port),
        .application = std::string(rest.substr(std::min(authority.size() + 1, rest.size())))};
}

} // namespace runtime
