#include "runtime/base/Url.h"

#include "runtime/base/Text.h"

#include <algorithm>
#include <charconv>

namespace runtime {

namespace {

constexpr auto NOWHERE = std::string_view::npos;

bool isControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

bool isMadeOf(std::string_view text, std::string_view marks)
{
    return std::ranges::all_of(text, [&](char c) { return isLetter(c) || isDigit(c) || marks.find(c) != NOWHERE; });
}

bool isScheme(std::string_view text)
{
    return !text.empty() && isLetter(text.front()) && isMadeOf(text, "+-.");
}

bool isHost(std::string_view text)
{
    if (text.size() > 2 && text.front() == '[' && text.back() == ']')
        return isMadeOf(text.substr(1, text.size() - 2), ":.");
    return !text.empty() && isMadeOf(text, "-._");
}

std::optional<std::uint16_t> readPort(std::string_view digits)
{
    std::uint16_t port = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), port);
    return error == std::errc() && end == digits.end() ? std::optional(port) : std::nullopt;
}

/// Cuts the text at the first mark and gives what followed it.
std::optional<std::string> takeAfter(std::string_view& text, char mark)
{
    const auto position = text.find(mark);
    if (position == NOWHERE)
        return std::nullopt;
    std::string tail(text.substr(position + 1));
    text = text.substr(0, position);
    return tail;
}

std::string withoutDotSegments(std::string_view absolutePath)
{
    const auto segments = split(absolutePath.substr(1), "/");
    std::vector<std::string> kept;
    for (const auto& segment : segments) {
        if (segment == ".." && !kept.empty())
            kept.pop_back();
        if (segment != "." && segment != "..")
            kept.push_back(segment);
        else if (&segment == &segments.back())
            kept.emplace_back();
    }
    return "/" + join(kept, "/");
}

std::string withoutEscapes(std::string_view text)
{
    std::string result;
    while (!text.empty()) {
        const auto byte = text.size() >= 3 && text.front() == '%' ? fromHex(text.substr(1, 2)) : std::nullopt;
        result += byte ? byte->front() : text.front();
        text.remove_prefix(byte ? 3 : 1);
    }
    return result;
}

} // namespace

std::optional<Url> Url::parse(std::string_view text)
{
    const auto schemeEnd = text.find("://");
    if (schemeEnd == NOWHERE || !isScheme(text.substr(0, schemeEnd)) || std::ranges::any_of(text, isControl))
        return std::nullopt;

    Url url;
    url._text = text;
    url._scheme = toLower(text.substr(0, schemeEnd));
    text.remove_prefix(schemeEnd + 3);
    url._fragment = takeAfter(text, '#');
    url._query = takeAfter(text, '?');
    if (const auto path = takeAfter(text, '/'))
        url._path = "/" + *path;
    return url.readAuthority(text) ? std::optional(std::move(url)) : std::nullopt;
}

bool Url::readAuthority(std::string_view authority)
{
    if (const auto at = authority.find('@'); at != NOWHERE) {
        _userInfo = authority.substr(0, at);
        if (!isMadeOf(*_userInfo, "-._~%!$&'()*+,;=:"))
            return false;
        authority.remove_prefix(at + 1);
    }
    if (const auto colon = authority.rfind(':'); colon != NOWHERE && !authority.ends_with(']')) {
        _port = readPort(authority.substr(colon + 1));
        if (!_port)
            return false;
        authority = authority.substr(0, colon);
    }
    _host = toLower(authority);
    return isHost(_host);
}

bool Url::isHttp() const
{
    return _scheme == "http" || _scheme == "https";
}

std::string Url::origin() const
{
    const bool isUsualPort = !_port || (_scheme == "http" && _port == 80) || (_scheme == "https" && _port == 443);
    return _scheme + "://" + _host + (isUsualPort ? "" : ":" + std::to_string(*_port));
}

std::string Url::normalisedPath() const
{
    std::string path = "/";
    for (const char c : withoutEscapes(_path)) {
        if (c != '/' && c != '\\')
            path += c;
        else if (path.back() != '/')
            path += '/';
    }
    return withoutDotSegments(path);
}

bool Url::liesWithin(const Url& prefix) const
{
    return hasOriginOf(prefix) && normalisedPath().starts_with(prefix.normalisedPath());
}

std::string Url::root() const
{
    return _text.substr(0, _text.find_first_of("/?#", _scheme.size() + 3));
}

std::optional<Url> Url::resolve(std::string_view reference) const
{
    if (const auto colon = reference.find(':'); colon != NOWHERE && isScheme(reference.substr(0, colon)))
        return parse(reference);
    if (reference.starts_with("//"))
        return parse(_scheme + ":" + std::string(reference));

    const std::string path(reference.substr(0, reference.find_first_of("?#")));
    const std::string tail(reference.substr(path.size()));
    if (path.empty())
        return parse(root() + _path + (_query && !tail.starts_with('?') ? "?" + *_query : "") + tail);

    const auto folder = _path.empty() ? "/" : _path.substr(0, _path.rfind('/') + 1);
    return parse(root() + withoutDotSegments(path.starts_with('/') ? path : folder + path) + tail);
}

bool isPlainHost(std::string_view text)
{
    return !text.empty() && isMadeOf(text, "-.");
}

bool liesUnderDomain(std::string_view host, std::string_view domain)
{
    return isPlainHost(host) && !domain.empty() && host.size() > domain.size() + 1
        && toLower(host).ends_with("." + toLower(domain));
}

} // namespace runtime
