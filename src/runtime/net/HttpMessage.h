#pragma once

#include "runtime/base/Time.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

struct HttpHeader {
    std::string name;
    std::string value;

    bool operator==(const HttpHeader&) const = default;
};
using HttpHeaders = std::vector<HttpHeader>;

/// The first header of that name, in any letter case.
std::optional<std::string> findHeader(const HttpHeaders& headers, std::string_view name);
/// How long the server asks to be left alone, from its "Retry-After" in seconds or as a date. Nothing when it says
/// nothing that can be read.
std::optional<Milliseconds> retryAfter(const HttpHeaders& headers, double nowEpochMs);

/// Both ends count. Without `last` it runs to the end of the resource.
struct ByteRange {
    std::uint64_t first = 0;
    std::optional<std::uint64_t> last;
};

enum class HttpMethod { Get, Post };

/// Write a plain GET as `{url}`.
struct HttpRequest {
    static constexpr std::uint64_t UNLIMITED = std::numeric_limits<std::uint64_t>::max();

    static HttpRequest postJson(std::string url, std::string json);

    /// http or https. It goes out byte for byte, but for blanks and bytes beyond ASCII, which are escaped.
    std::string url;
    HttpMethod method = HttpMethod::Get;
    HttpHeaders headers;
    std::string body;
    /// A server may ignore it: see `HttpResponse::firstByte`.
    std::optional<ByteRange> range;
    /// A longer body fails the request. Raise it for modules, and lift it for media that is streamed.
    std::uint64_t maxBodyBytes = 16 << 20;
    /// The request fails when nothing arrives for this long. Time spent paused does not count.
    Milliseconds stallLimit = 60s;
};

/// What comes before the body.
struct HttpResponse {
    /// 0 while there is no answer.
    int status = 0;
    /// Who answered, after any redirects: the base for the relative references in the body.
    std::string url;
    HttpHeaders headers;
    /// From the request, or the last redirect, to this answer.
    Milliseconds elapsed{0};

    bool isSuccess() const { return status >= 200 && status < 300; }
    /// The length of this body, when the server tells it.
    std::optional<std::uint64_t> bodyLength() const;
    /// Where this body starts in the resource: 0 unless the server honoured a range.
    std::uint64_t firstByte() const;
    /// The length of the whole resource, when the server tells it.
    std::optional<std::uint64_t> resourceLength() const;
};

enum class HttpError {
    None,
    /// The URL is malformed or neither http nor https, or a header is malformed. Nothing was sent.
    BadRequest,
    /// No answer came: an unknown host, a refused connection, a certificate that does not hold.
    Unreachable,
    /// The status is outside 2xx.
    Status,
    /// A redirect was refused, led to another scheme, or was one too many.
    Redirect,
    CutShort,
    Stalled,
    TooLarge,
};

/// A few words for a trace or an error event.
std::string_view describe(HttpError error);

/// How a request ended.
struct HttpOutcome {
    HttpError error = HttpError::None;
    /// 0 when no answer came.
    int status = 0;
    /// The body that came with a status outside 2xx.
    std::string errorBody;
    /// The headers that came with it.
    HttpHeaders errorHeaders;

    bool succeeded() const { return error == HttpError::None; }
};

} // namespace runtime
