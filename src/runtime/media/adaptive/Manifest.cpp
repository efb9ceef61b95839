/*
 * Turns the XML of a manifest into rungs sorted by bitrate, with their URLs resolved, and throws
 * MalformedData where something essential is missing or broken. A media element either carries its
 * own URL and bootstrap or only links to a further manifest. In the second case the rung's url
 * stays empty until that manifest has been parsed too and handed to complete. Numbers that are not
 * finite and positive become 0, which later steps take for not stated.
 */
#include "runtime/media/adaptive/Manifest.h"

#include "runtime/base/ByteReader.h"
#include "runtime/base/Text.h"
#include "runtime/base/Url.h"
#include "runtime/data/Xml.h"
#include "runtime/media/Amf.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

/// The versions of the format differ in their namespace, and agree on all that is read here.
constexpr auto ANY = XmlNode::ANY_NAMESPACE;
constexpr std::size_t MOST_RUNGS = 32;

double positiveOrZero(double number)
{
    return std::isfinite(number) && number > 0 ? number : 0;
}

double numberIn(const XmlNode& node, std::string_view attribute)
{
    return positiveOrZero(parseNumber(node.attributeText(attribute)));
}

std::string textOf(const XmlNode& parent, std::string_view name)
{
    const auto* child = parent.child(name, ANY);
    return child ? child->text() : std::string();
}

std::string decodeBase64(std::string text)
{
    // Line breaks and indentation in the XML have to go first, because the strict decoding below
    // rejects characters outside the alphabet.
    std::erase_if(text, isSpace);
    const auto bytes =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(text), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        throw MalformedData("A manifest holds broken base 64");
    return bytes.decoded.toStdString();
}

Url resolve(const std::optional<Url>& base, std::string_view reference)
{
    const auto url = base ? base->resolve(trim(reference)) : std::nullopt;
    if (!url)
        throw MalformedData("A manifest holds a malformed URL");
    return *url;
}

Url baseOf(const XmlNode& root, std::string_view manifestUrl)
{
    auto folder = textOf(root, "baseURL");
    // Without the closing slash, resolving a name against /media/vod would replace vod instead of
    // going into it. An empty folder stays empty and leaves the manifest's own URL as the base.
    if (!folder.empty() && !folder.ends_with('/'))
        folder += '/';
    return resolve(Url::parse(manifestUrl), folder);
}

/// The stream plays without it, so it is no reason to fail.
Value readMetadata(const XmlNode& media)
{
    try {
        const auto values = decodeAmf(decodeBase64(textOf(media, "metadata")));
        const auto record = std::ranges::find_if(values, &Value::isRecord);
        return record == values.end() ? Value() : *record;
    } catch (const MalformedData&) {
        return {};
    }
}

int readSide(const XmlNode& media, const Value& metadata, std::string_view name)
{
    const double written = numberIn(media, name);
    return std::max(0, toInt32(written > 0 ? written : metadata[name].toNumber()));
}

const XmlNode& bootstrapOf(const XmlNode& root, const XmlNode& media)
{
    // Media that names no bootstrap takes the first one listed. The result points into the tree of
    // root and lives no longer than that.
    const auto id = media.attribute("bootstrapInfoId");
    for (const auto* bootstrap : root.children("bootstrapInfo", ANY)) {
        if (!id || bootstrap->attribute("id") == id)
            return *bootstrap;
    }
    throw MalformedData("A manifest lacks a bootstrap");
}

Manifest::Rung readRung(const XmlNode& root, const XmlNode& media, const Url& base, std::string_view manifestUrl)
{
    Manifest::Rung rung{.metadata = readMetadata(media)};
    rung.item = {
        numberIn(media, "bitrate"), readSide(media, rung.metadata, "width"), readSide(media, rung.metadata, "height")};
    // A link ends the reading early: url and bootstrap stay empty, and the empty url is how
    // complete recognises a rung that is still only a link.
    if (const auto link = media.attribute("href")) {
        rung.manifestUrl = resolve(base, *link).text();
        return rung;
    }

    const auto url = media.attribute("url");
    if (!url)
        throw MalformedData("A manifest's media has no URL");
    rung.manifestUrl = manifestUrl;
    rung.url = resolve(base, *url).text();

    const auto& bootstrap = bootstrapOf(root, media);
    // A linked bootstrap goes before inline bytes, so only one of the two is filled.
    if (const auto link = bootstrap.attributeText("url"); !link.empty())
        rung.bootstrapUrl = resolve(base, link).text();
    else
        rung.bootstrapBytes = decodeBase64(bootstrap.text());
    return rung;
}

} // namespace

Manifest Manifest::parse(std::string_view text, std::string_view url)
{
    const auto root = parseXml(text);
    if (!root || root->name() != "manifest")
        throw MalformedData("The document is no manifest");

    Manifest manifest{.duration = positiveOrZero(parseNumber(textOf(*root, "duration")))};
    if (const auto* dvr = root->child("dvrInfo", ANY))
        manifest.dvrWindow = numberIn(*dvr, "windowDuration");

    const auto base = baseOf(*root, url);
    for (const auto* media : root->children("media", ANY)) {
        // An alternate is another sound track, not a rung.
        if (media->attribute("alternate") != "true" && manifest.rungs.size() < MOST_RUNGS)
            manifest.rungs.push_back(readRung(*root, *media, base, url));
    }
    if (manifest.rungs.empty())
        throw MalformedData("A manifest lists no media");
    // Index 0 has to be the lowest rung, since the feed steps down by subtracting one. Rungs of
    // equal bitrate keep the order of the document.
    std::ranges::stable_sort(manifest.rungs, {}, [](const Rung& rung) { return rung.item.bitrate; });
    return manifest;
}

void Manifest::complete(Rung& rung, const Manifest& linked)
{
    // Taking the front needs no check for an empty list, because parse throws rather than return
    // one.
    if (linked.rungs.front().url.empty())
        throw MalformedData("A manifest has more than two levels");

    const auto listed = rung.item;
    // This overwrites the whole rung, so the listed item is copied beforehand. Its bitrate is put
    // back to keep the sorted order true, but its size only when both sides are known: 800 kbit/s
    // listed without a size, linked to 640 by 360, gives 800 at 640 by 360.
    rung = linked.rungs.front();
    rung.item.bitrate = listed.bitrate;
    if (listed.width > 0 && listed.height > 0)
        rung.item = listed;

    // What the outer manifest states wins; otherwise the first linked manifest that has a duration
    // supplies it, and later ones do not change it.
    if (duration == 0)
        duration = linked.duration;
    if (!dvrWindow)
        dvrWindow = linked.dvrWindow;
}

} // namespace runtime
