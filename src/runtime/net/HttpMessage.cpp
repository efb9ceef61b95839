/*
 * Reads what the rest of the network code needs out of HTTP headers, and builds a JSON post. The
 * lookups rest on `findHeader`, and numbers in lengths and ranges pass through `leadingCount`, so
 * a missing or unreadable header ends as an empty optional rather than an exception. Ranges count
 * only for status 206.
 */
#include "runtime/net/HttpMessage.h"

#include "runtime/base/Date.h"
#include "runtime/base/Number.h"
#include "runtime/base/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace runtime {

namespace {

constexpr int PARTIAL_CONTENT = 206;

// Reads the digits at the start and ignores what follows: "500-999/1200" gives 500. Text without a
// leading digit, such as "" or "*", gives nothing, and so does a number too large for 64 bits.
std::optional<std::uint64_t> leadingCount(std::string_view text)
{
    std::uint64_t count = 0;
    return std::from_chars(text.begin(), text.end(), count).ec == std::errc() ? std::optional(count) : std::nullopt;
}

/// One number of "bytes FIRST-LAST/LENGTH", named by the mark before it.
std::optional<std::uint64_t> rangeNumberAfter(const HttpHeaders& headers, char mark)
{
    // In "bytes 500-999/1200" a blank as the mark gives 500 and a slash gives 1200. A length sent
    // as "*" gives nothing.
    const auto range = findHeader(headers, "Content-Range").value_or("");
    const auto position = range.find(mark);
    return position == std::string::npos ? std::nullopt : leadingCount(range.substr(position + 1));
}

/// "Sun, 06 Nov 1994 08:49:37 GMT", the one form of date that a server may send.
double parseHttpDate(std::string_view text)
{
    static constexpr std::string_view MONTHS = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const auto words = split(trim(text), " ");
    if (words.size() != 6 || words[5] != "GMT" || words[2].size() != 3)
        return NAN;
    const auto clock = split(words[4], ":");
    // "Nov" is found at 30, which makes month 30 / 3 + 1 = 11. A match across two names, like
    // "anF" at 1, is no multiple of three and is turned down.
    const auto month = MONTHS.find(words[2]);
    if (clock.size() != 3 || month == std::string_view::npos || month % 3 != 0)
        return NAN;
    const auto number = [](std::string_view digits) { return toInt32(parseNumber(digits)); };
    return fromUtc({number(words[3]), static_cast<int>(month / 3) + 1, number(words[1]), number(clock[0]),
        number(clock[1]), number(clock[2])});
}

} // namespace

std::optional<Milliseconds> retryAfter(const HttpHeaders& headers, double nowEpochMs)
{
    const auto value = findHeader(headers, "Retry-After");
    if (!value)
        return std::nullopt;
    // Text that is no number compares false here and is tried as a date next. The check for an
    // empty value keeps it from counting as zero seconds.
    const double seconds = parseNumber(*value);
    if (!value->empty() && seconds >= 0)
        return Seconds(seconds);
    const double date = parseHttpDate(*value);
    if (std::isnan(date))
        return std::nullopt;
    // A date already past means no wait, not a negative one.
    return Milliseconds(std::max(0.0, date - nowEpochMs));
}

std::optional<std::string> findHeader(const HttpHeaders& headers, std::string_view name)
{
    for (const auto& header : headers) {
        if (equalsIgnoringCase(header.name, name))
            return header.value;
    }
    return std::nullopt;
}

HttpRequest HttpRequest::postJson(std::string url, std::string json)
{
    return {std::move(url), HttpMethod::Post, {{"Content-Type", "application/json"}}, std::move(json)};
}

std::optional<std::uint64_t> HttpResponse::bodyLength() const
{
    return leadingCount(findHeader(headers, "Content-Length").value_or(""));
}

std::uint64_t HttpResponse::firstByte() const
{
    return status == PARTIAL_CONTENT ? rangeNumberAfter(headers, ' ').value_or(0) : 0;
}

std::optional<std::uint64_t> HttpResponse::resourceLength() const
{
    // In a partial answer "Content-Length" covers the part alone: for "bytes 500-999/1200" it is
    // 500, while the resource has 1200.
    return status == PARTIAL_CONTENT ? rangeNumberAfter(headers, '/') : bodyLength();
}

std::string_view describe(HttpError error)
{
    switch (error) {
    case HttpError::None:
        return "no error";
    case HttpError::BadRequest:
        return "the request is malformed";
    case HttpError::Unreachable:
        return "the server is unreachable";
    case HttpError::Status:
        return "the server answered with an error";
    case HttpError::Redirect:
        return "a redirect was refused";
    case HttpError::CutShort:
        return "the answer was cut short";
    case HttpError::Stalled:
        return "the transfer stalled";
    case HttpError::TooLarge:
        return "the answer is too large";
    }
    return {};
}

} // namespace runtime
