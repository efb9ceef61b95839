/*
 * Checks the XML and JSON parsers, the JSON writer and the SHA-1 digest against literal documents.
 * Both parsers answer with an optional, so a refused document is an empty result and not an
 * exception. Each is also given nesting 100 deep, which must pass, and 200,000 deep, which must be
 * refused without exhausting the stack.
 */
#include "runtime/data/Json.h"
#include "runtime/data/Sha1.h"
#include "runtime/data/Xml.h"

#include <gtest/gtest.h>

namespace runtime {
namespace {

std::string nested(std::string_view open, std::string_view close, int depth)
{
    // Depth 2 with square brackets gives "[[]]": the first half of the loop opens and the second
    // half closes.
    std::string text;
    for (int i = 0; i < 2 * depth; ++i)
        text += i < depth ? open : close;
    return text;
}

TEST(Xml, KeepsNamespacesInScope)
{
    const auto root = parseXml(R"(<t:tt xmlns:t="urn:t" xmlns="urn:d">
        <p xml:id="one" t:colour="red" empty=""/>
        <div xmlns=""><p/><t:p xmlns:t="urn:inner"/></div>
        <t:p/>
    </t:tt>)")
                          .value();

    EXPECT_EQ(root.namespaceUri(), "urn:t");
    EXPECT_EQ(root.defaultNamespace(), "urn:d");
    EXPECT_EQ(root.declaredNamespace("t"), "urn:t");
    EXPECT_FALSE(root.declaredNamespace("tts"));
    // A lookup without a URI means no namespace, and the direct child p lies in the default one,
    // urn:d.
    EXPECT_FALSE(root.child("p"));
    // Four elements share the local name p, one in each of these namespaces; xmlns="" on the div
    // takes its own p out of urn:d.
    for (const auto* uri : {"urn:d", "", "urn:inner", "urn:t"})
        EXPECT_EQ(root.descendants("p", uri).size(), 1) << uri;

    const auto& paragraph = *root.children("p", "urn:d").at(0);
    EXPECT_EQ(paragraph.attribute("id", XmlNode::ANY_NAMESPACE), "one");
    EXPECT_EQ(paragraph.attribute("colour", "urn:t"), "red");
    // An attribute with a prefix is not found by its local name alone.
    EXPECT_EQ(paragraph.attribute("colour"), std::nullopt);
    // An attribute that is present but empty differs from a missing one, which gives no value.
    EXPECT_EQ(paragraph.attribute("empty"), "");
}

TEST(Xml, KeepsMixedContentInOrder)
{
    const auto root = parseXml("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- note -->"
                               "<p> a&amp;<![CDATA[<b>]]>&#233;<br/> <i k='\"'>c<u>&lt;</u></i>d </p>\n")
                          .value();

    std::string story;
    for (const auto& node : root.nodes())
        story += node.name() + "[" + node.stringForm() + "]";
    // Text, CDATA and character references that touch form one text node, whose name is empty.
    // Blanks at the ends of a text are trimmed, and the blank between br and i makes no node at
    // all.
    EXPECT_EQ(story, "[a&<b>é]br[]i[<i k=\"&quot;\">c<u>&lt;</u></i>][d]");
    // Only the element's own text counts, so the c and the < inside i are left out.
    EXPECT_EQ(root.text(), "a&<b>éd");
}

TEST(Xml, TellsABodyWithoutMarkupFromAMalformedOne)
{
    // Without any markup the body becomes a text node and not a failure, even when it is empty or
    // only a byte order mark.
    for (const auto* body : {"", " \n", "\xEF\xBB\xBF", "just text"})
        EXPECT_TRUE(parseXml(body).value().isText()) << body;
    EXPECT_EQ(parseXml("just text")->text(), "just text");

    for (const auto* body : {"<a>", "<a></b>", "<a/><b/>", "<a/>text", "text<a/>", "<a b=c/>", "<a b='1' b='2'/>",
             "<x:a/>", "<a x:b=''/>", "<html><br></html>", "a < b"})
        EXPECT_FALSE(parseXml(body)) << body;
}

TEST(Xml, NeitherExpandsEntitiesNorNestsWithoutBound)
{
    const auto root = parseXml(R"(<!DOCTYPE a [<!ENTITY e "x"><!ENTITY f SYSTEM "/etc/passwd">]><a>&e;&f;</a>)");

    // Both references stay in the text as they were written, the internal one and the one that
    // names a file.
    EXPECT_EQ(root.value().text(), "&e;&f;");
    EXPECT_TRUE(parseXml(nested("<a>", "</a>", 100)));
    EXPECT_FALSE(parseXml(nested("<a>", "</a>", 200'000)));
}

TEST(Json, RoundTripsAnyValueWithItsKeysInOrder)
{
    // Comparing with the input text pins the order of keys (z, a, m) as well as the spelling of
    // numbers and escapes.
    for (const auto* text :
        {"null", "false", "-1.5", "1e+21", R"("é\n\"\u0000")", "[]", R"({"z":[1,{"y":null},[]],"a":{},"m":true})"})
        EXPECT_EQ(toJson(parseJson(text).value()), text);
    EXPECT_TRUE(parseJson("\xEF\xBB\xBF {} ").value().isRecord());
}

TEST(Json, RefusesWhatIsMalformedOrTooDeep)
{
    // A number too large for a double is refused here, whereas parseNumber turns the same text
    // into Infinity.
    for (const auto* text : {"", "{", "[1,]", "{} x", "{a:1}", "NaN", "1e999", "\"\xFF\""})
        EXPECT_FALSE(parseJson(text)) << text;
    EXPECT_TRUE(parseJson(nested("[", "]", 100)));
    EXPECT_FALSE(parseJson(nested("[", "]", 200'000)));
}

TEST(Json, WritesWhatItCannotHoldAsNull)
{
    const auto record = Value::record({{"gone", Value()}, {"list", Value::list({NaN, Value(), "\xFF"})}});
    record.set("self", record);

    // An undefined member is dropped with its key, but an undefined list element becomes null so
    // that the later ones keep their places. A byte that is not UTF-8 becomes U+FFFD, and the
    // reference back to the record itself is written as null.
    EXPECT_EQ(toJson(record), "{\"list\":[null,null,\"\uFFFD\"],\"self\":null}");
    // The record holds itself until this line; breaking that loop lets it be freed.
    record.set("self", nullptr);
}

TEST(Sha1, GivesTheKnownDigests)
{
    EXPECT_EQ(sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

} // namespace
} // namespace runtime
