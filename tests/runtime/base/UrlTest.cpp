/*
 * URLs are parsed, resolved and compared strictly, so that a check on a host or a path means the
 * same to whoever reads the text later. Parsing either gives the separate parts or refuses the
 * text. Resolving and the prefix test build on parsed URLs, while the domain test takes plain host
 * names.
 */
#include "runtime/base/Url.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

Url url(std::string_view text)
{
    return Url::parse(text).value();
}

TEST(Url, SplitsIntoItsParts)
{
    // Scheme and host become lower case, while the path keeps its space and double slash. The
    // first ? starts the query and the first # the fragment, so later ones are ordinary
    // characters.
    const auto parsed = url("HTTP://me:pw@WWW.Ordwyn.example:8080/a b//{id}?x=/@?#top?");

    EXPECT_EQ(parsed.userInfo(), "me:pw");
    EXPECT_EQ(parsed.origin(), "http://www.ordwyn.example:8080");
    EXPECT_EQ(parsed.path(), "/a b//{id}");
    EXPECT_EQ(parsed.query(), "x=/@?");
    EXPECT_EQ(parsed.fragment(), "top?");
    EXPECT_EQ(url("http://[::1]:81").origin(), "http://[::1]:81");
    // 443 is the default port of https, so the origin leaves it out.
    EXPECT_EQ(url("https://a:443?q").origin(), "https://a");
    // What stands before the @ is user information, even when it looks like a host. In the next
    // line the # ends the host first, so the @ belongs to the fragment.
    EXPECT_EQ(url("http://a.trusted:x@evil/").host(), "evil");
    EXPECT_EQ(url("http://evil#@a.trusted/").host(), "evil");
}

TEST(Url, RefusesWhatAnotherParserMightReadDifferently)
{
    // 65536 is one more than the highest port. Backslashes are refused because some parsers read
    // them as slashes and would find another host.
    for (const auto* text :
        {"", "/path", "//host", "://host", "http:host", "http://", "file:///etc/passwd", " http://a", "http://a b/",
            "http://a:/", "http://a:x/", "http://a:65536/", "http://a:-1/", "http://a:1:2/", "http://evil\\@a/",
            "http://evil\\.a/", "http://a@b@c/", "http://%61/", "http://a&b/", "http://a/\r\nb"})
        EXPECT_FALSE(Url::parse(text)) << text;
}

TEST(Url, ResolvesReferences)
{
    // Steps above the root are ignored, so ../../../g gives /g. The empty reference keeps the
    // query and drops the fragment, and a reference with its own scheme keeps its dots.
    const auto base = url("http://a:81/b/c/d?q#f");
    const std::pair<const char*, const char*> cases[] = {
        {"g", "http://a:81/b/c/g"},
        {"./g/?y=../:#s", "http://a:81/b/c/g/?y=../:#s"},
        {"..", "http://a:81/b/"},
        {"../../../g", "http://a:81/g"},
        {"/g//%2F", "http://a:81/g//%2F"},
        {"//g/h", "http://g/h"},
        {"?y", "http://a:81/b/c/d?y"},
        {"", "http://a:81/b/c/d?q"},
        {"rtmp://g/../h", "rtmp://g/../h"},
    };
    for (const auto& [reference, expected] : cases)
        EXPECT_EQ(base.resolve(reference).value().text(), expected);
    EXPECT_EQ(url("http://a").resolve("g")->text(), "http://a/g");
    EXPECT_FALSE(base.resolve("file:/etc/passwd"));
}

TEST(Url, LiesWithinAPrefixOnlyAsAServerWouldReadIt)
{
    const auto prefix = url("http://a.example/plugins/");

    for (const auto* text : {"HTTP://A.example:80/plugins/p.so", "http://a.example/x/../plugins//p.so"})
        EXPECT_TRUE(url(text).liesWithin(prefix)) << text;
    // Encoded dots and slashes and backslashes count as real ones. In plugins//../p the double
    // slash counts as one, so the step up leaves the folder.
    for (const auto* text : {"https://a.example/plugins/p", "http://a.example:81/plugins/p",
             "http://a.example.evil/plugins/p", "http://a.example@evil/plugins/p", "http://a.example/plugins/../p",
             "http://a.example/plugins/%2e%2E/p", "http://a.example/plugins/..%2Fp", "http://a.example/plugins//../p",
             "http://a.example/plugins/..\\p", "http://a.example/plugins-2/p"})
        EXPECT_FALSE(url(text).liesWithin(prefix)) << text;
}

TEST(Url, OnlyASubDomainLiesUnderADomain)
{
    EXPECT_TRUE(liesUnderDomain("a.WWW.Ordwyn.example", "ordwyn.EXAMPLE"));
    // The domain does not lie under itself. A match needs a dot before the domain and a proper
    // name before that dot.
    for (const auto* host :
        {"ordwyn.example", ".ordwyn.example", "myordwyn.example", "a.ordwyn.example.evil", "evil/a.ordwyn.example"})
        EXPECT_FALSE(liesUnderDomain(host, "ordwyn.example")) << host;
}

} // namespace
} // namespace runtime
