#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

/// An absolute URL with a host, read strictly, so that the host that is tested is the host that is contacted.
class Url {
public:
    /// Nothing unless the text is `scheme://[user@]host[:port][/path][?query][#fragment]` without control
    /// characters. What follows the host and port is kept as it stands, blanks and braces included.
    static std::optional<Url> parse(std::string_view text);

    /// Exactly what was parsed.
    const std::string& text() const { return _text; }
    /// The scheme and the host are in lower case. An IPv6 address keeps its brackets.
    const std::string& scheme() const { return _scheme; }
    const std::string& host() const { return _host; }
    const std::optional<std::string>& userInfo() const { return _userInfo; }
    /// Only a port that is written out.
    std::optional<std::uint16_t> port() const { return _port; }
    /// Empty, or with its leading "/".
    const std::string& path() const { return _path; }
    /// Without the "?" and the "#".
    const std::optional<std::string>& query() const { return _query; }
    const std::optional<std::string>& fragment() const { return _fragment; }

    /// Whether the scheme is http or https.
    bool isHttp() const;
    /// "scheme://host", and ":port" unless that is the usual port of http or https.
    std::string origin() const;
    bool hasOriginOf(const Url& other) const { return origin() == other.origin(); }

    /// The path as a server reads it, for comparing and never for requesting: escapes decoded, and "\",
    /// doubled slashes, "." and ".." worked out. It begins with "/".
    std::string normalisedPath() const;
    /// Whether the origins are equal and the normalised path begins with that of the prefix.
    bool liesWithin(const Url& prefix) const;

    /// The URL that a relative or absolute reference names when it is found at this one.
    std::optional<Url> resolve(std::string_view reference) const;

private:
    Url() = default;

    bool readAuthority(std::string_view authority);
    std::string root() const;

    std::string _text;
    std::string _scheme;
    std::optional<std::string> _userInfo;
    std::string _host;
    std::optional<std::uint16_t> _port;
    std::string _path;
    std::optional<std::string> _query;
    std::optional<std::string> _fragment;
};

/// Whether the text is nothing but a host name: letters, digits, hyphens and dots, and not empty.
bool isPlainHost(std::string_view text);
/// Whether a plain host ends in "." and the domain, in any letter case, with something before that dot.
/// A domain does not lie under itself.
bool liesUnderDomain(std::string_view host, std::string_view domain);

} // namespace runtime
