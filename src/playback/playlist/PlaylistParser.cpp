/*
 * Maps a playlist document to a `Playlist` and a list of containers with matching indexes.
 * `parsePlaylist` pairs each item with its container, drops the pairs that lose to a default
 * version, and only then splits the pairs into the two lists. Lookups go through `Element`, which
 * turns missing nodes into empty values, so the readers need few checks. Connections come from the
 * media parser passed in, except for items that name a mediator.
 */
#include "playback/playlist/PlaylistParser.h"

#include "playback/model/ItemKinds.h"
#include "playback/model/MediaContainerUtils.h"
#include "runtime/base/Text.h"
#include "runtime/data/Xml.h"

#include <set>

namespace playback {

namespace {

/// An element whose children are looked up in the playlist's namespace. One that is missing reads as empty.
class Element {
public:
    // Owns neither the node nor the namespace text: both must outlive this element and those made
    // from it.
    Element(const runtime::XmlNode* node, std::string_view namespaceUri)
        : _node(node)
        , _namespaceUri(namespaceUri)
    {
    }

    explicit operator bool() const { return _node != nullptr; }
    // Unlike the text and attribute readers, this has no guard for a missing node. Call it only on
    // an element that tests true, such as one from `children`.
    const runtime::XmlNode& node() const { return *_node; }

    std::string text() const { return _node ? _node->text() : ""; }
    std::string title() const
    {
        return std::string(runtime::firstCharacters(child("title").text(), Playlist::LONGEST_TITLE));
    }
    std::string attribute(std::string_view name) const { return _node ? _node->attributeText(name) : ""; }
    double number(std::string_view name) const { return runtime::parseNumber(attribute(name)); }
    // "TRUE" and "true" count as set; "1" and a missing attribute do not.
    bool flag(std::string_view name) const { return runtime::equalsIgnoringCase(attribute(name), "true"); }

    Element child(std::string_view name) const
    {
        // A missing parent gives a missing child, so a chain such as `rights`, `right`, `text`
        // runs through to an empty string without a test at each step.
        return {_node ? _node->child(name, _namespaceUri) : nullptr, _namespaceUri};
    }

    std::vector<Element> children(std::string_view name) const
    {
        std::vector<Element> elements;
        if (_node) {
            for (const auto* node : _node->children(name, _namespaceUri))
                elements.emplace_back(node, _namespaceUri);
        }
        return elements;
    }

    /// The first child of that name whose attribute has that value.
    Element childWith(std::string_view name, std::string_view attributeName, std::string_view value) const
    {
        // The comparison is exact, including case, and the first match in the order of `children`
        // wins.
        for (const auto& element : children(name)) {
            if (element.attribute(attributeName) == value)
                return element;
        }
        return {nullptr, _namespaceUri};
    }

private:
    const runtime::XmlNode* _node;
    std::string_view _namespaceUri;
};

// Holds an item and its container together while entries are being removed, so that their indexes
// cannot drift apart.
struct Entry {
    std::shared_ptr<Item> item;
    std::shared_ptr<MediaContainer> container;
};

bool readLiveRewind(const Element& item)
{
    // When the availability class is present it decides alone, and `liverewind` is not consulted:
    // an item with another class and `liverewind="true"` gives false. Without a class, both "true"
    // and "1" count.
    const auto availability = item.attribute("availability_class");
    if (availability.empty())
        return item.flag("liverewind") || item.attribute("liverewind") == "1";
    return availability == AvailabilityClass::LIVE_REWIND || availability == AvailabilityClass::PSEUDO_ON_DEMAND;
}

void readItemRecords(const Element& element, Item& item)
{
    // Each record below is created only when its element exists, so null means absent. An element
    // that is present but empty, such as `<guidance/>`, still gives a record, with empty texts.
    if (const auto masterbrand = element.child("masterbrand")) {
        item.masterbrand = std::make_shared<Masterbrand>();
        item.masterbrand->href = masterbrand.attribute("href");
        item.masterbrand->id = masterbrand.attribute("id");
        item.masterbrand->title = masterbrand.text();
    }
    if (const auto service = element.child("service")) {
        item.service = std::make_shared<Service>();
        item.service->href = service.attribute("href");
        item.service->id = service.attribute("id");
        item.service->value = service.text();
    }
    if (const auto site = element.child("passionSite")) {
        item.passionSite = std::make_shared<PassionSite>();
        item.passionSite->href = site.attribute("href");
        item.passionSite->value = site.text();
    }
    if (const auto guidance = element.child("guidance")) {
        item.guidance = std::make_shared<Guidance>();
        item.guidance->id = guidance.attribute("id");
        item.guidance->warning = guidance.text();
    }
}

std::shared_ptr<Item> readItem(const Element& element)
{
    auto item = std::make_shared<Item>();
    item->identifier = element.attribute("identifier");
    item->kind = element.attribute("kind");
    // A missing attribute is stored as an empty string, not as an empty optional.
    // `removeLosingAlternates` relies on this when it dereferences the group.
    item->group = element.attribute("group");
    item->duration = element.number("duration");
    item->publisher = element.attribute("publisher");
    item->live = element.flag("live");
    item->simulcast = element.flag("simulcast");
    item->availabilityClass = element.attribute("availability_class");
    item->liveRewind = readLiveRewind(element);
    item->id = element.child("id").text();
    item->title = element.title();
    item->summary = element.child("summary").text();
    item->broadcast = element.child("broadcast").text();
    item->alternateID = element.child("alternate").attribute("id");
    readItemRecords(element, *item);
    return item;
}

std::shared_ptr<MediaContainer> readContainer(const Element& element, const Item& item, IMediaParser& mediaParser)
{
    auto container = std::make_shared<MediaContainer>();
    // Set before the mediator branch, so that a container which returns early also carries its
    // item's data.
    container->itemData = ItemData::of(item);
    // With a mediator, any `media` in the item is ignored and the container leaves without
    // suppliers or captions.
    if (const auto mediator = element.child("mediator")) {
        container->mediatorIdentifer = mediator.attribute("identifier");
        return container;
    }

    auto media = mediaParser.parseMedia(element.node());
    container->supplierData = std::move(media.mediaArray);
    container->captionsURL = std::move(media.captionsUrl);
    // Has to follow the assignment of `supplierData`, which holds the connections it fills in.
    MediaContainerUtils::populateSupplierConnectionsWithItemData(*container);
    return container;
}

// Entries compete when they share both group and kind. If the group "g1" has the programmes X,
// default and Y, only the default stays. Without a default, X and Y both stay; two defaults also
// both stay. Items without a group share the empty one, so among them the kind alone decides.
void removeLosingAlternates(std::vector<Entry>& entries)
{
    const auto isDefault = [](const Entry& entry) { return entry.item->alternateID == ItemKinds::ALTERNATE_DEFAULT; };
    const auto slotOf = [](const Entry& entry) { return std::pair(*entry.item->group, entry.item->kind); };

    // The slots with a default are collected in a pass of their own, so that a default also
    // removes alternates that stand before it.
    std::set<std::pair<std::string, std::string>> decided;
    for (const auto& entry : entries) {
        if (isDefault(entry))
            decided.insert(slotOf(entry));
    }
    std::erase_if(entries, [&](const Entry& entry) { return !isDefault(entry) && decided.contains(slotOf(entry)); });
}

LinkList readLinks(const Element& parent)
{
    LinkList links;
    for (const auto& element : parent.children("link")) {
        // The reference is to the `Link` itself, not to the pointer in the vector, so growth of
        // the vector does not affect it.
        auto& link = *links.emplace_back(std::make_shared<Link>());
        link.href = element.attribute("href");
        link.title = element.attribute("title");
        link.url = element.attribute("url");
        link.rel = element.attribute("rel");
        link.type = element.attribute("type");
        link.width = element.number("width");
        link.height = element.number("height");
    }
    return links;
}

std::optional<std::vector<std::shared_ptr<RelatedLink>>> readRelatedLinks(const Element& root)
{
    std::vector<std::shared_ptr<RelatedLink>> links;
    for (const auto& element : root.children("relatedLink")) {
        auto& link = *links.emplace_back(std::make_shared<RelatedLink>());
        link.id = element.child("id").text();
        link.title = element.child("title").text();
        link.summary = element.child("summary").text();
        link.links = readLinks(element);
    }
    // No related links gives an empty optional, never an empty list.
    return links.empty() ? std::nullopt : std::optional(std::move(links));
}

runtime::Value readConfigSettings(const Element& root)
{
    auto values = runtime::Value::record();
    // Settings from all `config` and `settings` blocks go into one flat record, so which block a
    // setting came from is lost.
    for (const auto& config : root.children("config")) {
        for (const auto& settings : config.children("settings")) {
            for (const auto& setting : settings.children("setting"))
                values.set(setting.attribute("name"), setting.text());
        }
    }
    return values;
}

/// All but what comes from the items.
std::shared_ptr<Playlist> readPlaylist(const Element& root)
{
    auto playlist = std::make_shared<Playlist>();
    playlist->id = root.child("id").text();
    playlist->title = root.title();
    playlist->summary = root.child("summary").text();
    playlist->updated = root.child("updated").text();
    // The links picked out by `rel` here also remain in `links`, which takes them without a
    // filter.
    playlist->holdingImageURL = root.childWith("link", "rel", "holding").attribute("href");
    playlist->alternateHref = root.childWith("link", "rel", "alternate").attribute("href");
    playlist->embedRights = root.child("rights").childWith("right", "name", "embed").text();
    playlist->links = readLinks(root);
    playlist->relatedlinks = readRelatedLinks(root);
    playlist->configSettings = readConfigSettings(root);
    if (const auto noItems = root.child("noItems"))
        playlist->noItems = noItems.attribute("reason");
    return playlist;
}

} // namespace

PlaylistParser::PlaylistParser(
    std::shared_ptr<IMediaParser> mediaParser, std::shared_ptr<const PlaylistOptions> options)
    : _mediaParser(std::move(mediaParser))
    , _options(std::move(options))
{
}

PlaylistParserResult PlaylistParser::parsePlaylist(const runtime::XmlNode& document) const
{
    // Lookups use the document's own default namespace, so no particular one is required.
    const Element root(&document, document.defaultNamespace());

    std::vector<Entry> entries;
    for (const auto& element : root.children("item")) {
        // The kind is tested before `readContainer` runs, so the media of suppressed items is not
        // parsed at all.
        if (const auto item = readItem(element); !_options->suppresses(item->kind))
            entries.push_back({item, readContainer(element, *item, *_mediaParser)});
    }
    removeLosingAlternates(entries);

    PlaylistParserResult result{.playlist = readPlaylist(root)};
    for (const auto& [item, container] : entries) {
        result.playlist->items.push_back(item);
        result.mediaContainers.push_back(container);
        // The first remaining item with a masterbrand supplies the playlist's. It is copied, so a
        // later change to one does not show in the other.
        if (item->masterbrand && !result.playlist->masterbrand)
            result.playlist->masterbrand = std::make_shared<Masterbrand>(*item->masterbrand);
    }
    return result;
}

} // namespace playback
