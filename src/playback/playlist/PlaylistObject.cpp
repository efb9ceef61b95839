/*
 * Builds a playlist and its media containers from a loosely typed value. The constructor reads the
 * playlist's own fields and hands each entry that is not suppressed to `addItem`; `popItem` takes
 * the last one back. Items and containers sit in two lists matched by index, so both must grow and
 * shrink together. An entry with an identifier gets a container without connections, while a bare
 * URL is wrapped in a small XML document and read by `MediaParser`.
 */
#include "playback/playlist/PlaylistObject.h"

#include "core/Utils.h"
#include "playback/model/ItemKinds.h"
#include "playback/model/MediaContainerUtils.h"
#include "playback/model/MediaFormats.h"
#include "playback/model/StringUtils.h"
#include "playback/playlist/MediaParser.h"
#include "runtime/base/LooseRecord.h"
#include "runtime/base/Text.h"
#include "runtime/data/Xml.h"

#include <algorithm>
#include <cmath>

namespace playback {

namespace {

using runtime::Value;

std::string textOr(const Value& value, std::string_view fallback = "")
{
    return value.truthy() ? value.toText() : std::string(fallback);
}

std::string kindOf(const Value& entry)
{
    return textOr(entry["kind"], ItemKinds::PROGRAMME);
}

// Takes lower-case letters, digits and underscores: "b00_x1" passes, "B00" and the empty text do
// not.
bool isVersionId(std::string_view text)
{
    return !text.empty()
        && std::ranges::all_of(text, [](char c) { return (c >= 'a' && c <= 'z') || runtime::isDigit(c) || c == '_'; });
}

std::shared_ptr<Masterbrand> readMasterbrand(const Value& object)
{
    if (!object["masterBrandName"].truthy())
        return nullptr;
    auto masterbrand = std::make_shared<Masterbrand>();
    masterbrand->title = object["masterBrandName"].toText();
    return masterbrand;
}

/// What the playlist object says of all its items.
void readSharedFacts(const Value& object, Item& item)
{
    // A typed record would refuse the key.
    if (object["liveRewind"].isNullOrAbsent() && object.asRecord<runtime::LooseRecord>())
        object.set("liveRewind", true);
    // Read after the default is written, so a loose object without the key gives true here, while
    // an explicit false stays false.
    item.liveRewind = core::Utils::toBoolean(object["liveRewind"]);
    item.simulcast = core::Utils::toBoolean(object["simulcast"]);
    item.masterbrand = readMasterbrand(object);
    if (object["guidance"].truthy()) {
        item.guidance = std::make_shared<Guidance>();
        item.guidance->warning = object["guidance"].toText();
    }
    item.group = object["assetIdentifier"].as<std::optional<std::string>>();
    // Needs `live` and `identifier` to be set already. A live item with the identifier "abc" and
    // the group "0" ends up in the group "abc".
    if (item.live && item.group == "0")
        item.group = item.identifier;
}

/// Of several URLs, adaptive HTTP wins over a plain file.
std::string mediaUrlOf(const Value& href)
{
    // A value that is not a list is taken as the URL itself.
    const auto choices = href.asList();
    if (!choices)
        return textOr(href);

    std::string adaptive;
    std::string plain;
    for (const auto& choice : *choices) {
        // A choice without a format counts as plain. Other formats are passed over, and of two
        // choices with the same format the later one wins.
        const auto format = textOr(choice["format"], TransferFormat::PLAIN);
        if (format == TransferFormat::HDS)
            adaptive = textOr(choice["url"]);
        else if (format == TransferFormat::PLAIN)
            plain = textOr(choice["url"]);
    }
    return adaptive.empty() ? plain : adaptive;
}

std::string attribute(std::string_view name, std::string_view value)
{
    // Escaping keeps a URL such as "a?x=1&y=2" from breaking the XML that is put together below.
    return " " + std::string(name) + "=\"" + runtime::escapeXml(value) + "\"";
}

/// Goes through the media reader, so that the connection gets the defaults that all others get.
SupplierList suppliersOf(std::string_view url, std::string_view itemKind, std::string_view mediaKind)
{
    // The URL is lowered first, so an audio item with "Song.MP4" gets the audio type. Whatever
    // fails this test is labelled as MP4 video.
    const bool isAudioFile = itemKind == ItemKinds::AUDIO && runtime::contains(runtime::toLower(url), ".mp4");
    const auto media =
        attribute("kind", mediaKind) + attribute("type", isAudioFile ? MimeTypes::AUDIO_MP4 : MimeTypes::VIDEO_MP4);
    const auto connection = attribute("href", url) + attribute("kind", ConnectionTypes::HTTP)
        + attribute("transferFormat", runtime::contains(url, "f4m") ? TransferFormat::HDS : "");

    const auto document = runtime::parseXml("<item><media" + media + "><connection" + connection + "/></media></item>");
    // Text that does not parse as XML gives an empty supplier list instead of a failure.
    return document ? runtime::make<MediaParser>()->parseMedia(*document).mediaArray : SupplierList();
}

std::shared_ptr<MediaContainer> readContainer(const Value& entry, const Item& item)
{
    auto container = std::make_shared<MediaContainer>();
    container->mediatorIdentifer = item.identifier;
    container->itemData = ItemData::of(item);
    // An unknown duration becomes 0 in the container's data only; the item keeps its NaN.
    container->itemData->duration = std::isnan(item.duration) ? 0 : item.duration;
    container->itemData->samltoken = entry["samltoken"].as<std::string>();
    container->itemData->ceiling = entry["ceiling"].toNumber();

    // The identifier takes precedence: when there is one, a URL in the same entry is not turned
    // into connections. A relative URL also leaves the container without suppliers.
    if (const auto url = mediaUrlOf(entry["href"]); item.identifier.empty() && StringUtils::isAbsoluteUrl(url)) {
        container->supplierData = suppliersOf(url, item.kind, textOr(entry["mediaKind"], MediaTypes::VIDEO));
        container->captionsURL = textOr(entry["captionsUrl"]);
        // Comes last because it combines the item data and the connections that are set above.
        MediaContainerUtils::populateSupplierConnectionsWithItemData(*container);
    }
    return container;
}

} // namespace

PlaylistObject::PlaylistObject(const Value& object, const PlaylistOptions& options)
{
    _playlist->holdingImageURL = textOr(object["holdingImageURL"]);
    _playlist->title = runtime::firstCharacters(textOr(object["title"]), Playlist::LONGEST_TITLE);
    _playlist->summary = textOr(object["summary"]);
    _playlist->embedRights = textOr(object["embedRights"]);
    _playlist->masterbrand = readMasterbrand(object);

    const auto entries = object["items"].asList();
    if (!entries) {
        // Marks input without a list of items. An empty list does not come here: it gives a
        // playlist with no items and no stated reason.
        _playlist->noItems = "EmptyPlaylistObject";
        return;
    }
    for (const auto& entry : *entries) {
        if (!options.suppresses(kindOf(entry)))
            addItem(entry, object);
    }
}

bool PlaylistObject::addItem(const Value& entry, const Value& object)
{
    auto item = std::make_shared<Item>();
    item->identifier = textOr(entry["vpid"]);
    item->kind = kindOf(entry);
    // An advert is let through without a URL or a usable identifier; other kinds need one of the
    // two. The test stands before the lists are touched, so a refused entry leaves both unchanged.
    if (item->kind != ItemKinds::ADVERT && !entry["href"].truthy() && !isVersionId(item->identifier))
        return false;

    item->live = core::Utils::toBoolean(entry["live"]);
    item->duration = runtime::parseLeadingInteger(entry["duration"].toText(), 10);
    // Must follow the lines that set `identifier` and `live`, since the group is worked out from
    // them, and precede `readContainer`, which takes its data from the finished item.
    readSharedFacts(object, *item);

    _mediaContainers.push_back(readContainer(entry, *item));
    _playlist->items.push_back(std::move(item));
    return true;
}

bool PlaylistObject::popItem()
{
    // `back` and `pop_back` are undefined on an empty vector. One test covers both lists because
    // they have the same length.
    if (_playlist->items.empty())
        return false;
    _playlist->items.pop_back();
    _mediaContainers.back()->destroy();
    _mediaContainers.pop_back();
    return true;
}

} // namespace playback
