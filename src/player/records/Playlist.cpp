/*
 * Copies a source playlist into the record and answers questions about its items. `doParse`
 * refills the fields and `items`; the queries keep no cache and look at `items` anew when called,
 * so they follow later changes to the list or to an item.
 */
#include "player/records/Playlist.h"

#include "player/records/MediaInfo.h"

#include <algorithm>

namespace player {

using playback::Item;
using runtime::FieldTable;
using runtime::Value;

namespace {

// Returns the first match in list order, or null. Null entries are skipped first, so `matches` can
// take its item by reference.
template <class Predicate>
std::shared_ptr<Item> findItem(const std::vector<std::shared_ptr<Item>>& items, Predicate matches)
{
    const auto found = std::ranges::find_if(items, [&](const auto& item) { return item && matches(*item); });
    return found == items.end() ? nullptr : *found;
}

} // namespace

Playlist::Playlist(const Value& source)
{
    parse(source);
}

bool Playlist::containsLive() const
{
    return findItem(items, [](const Item& item) { return item.live; }) != nullptr;
}

bool Playlist::hasAdvert() const
{
    return findItem(items, [](const Item& item) { return item.kind == PlaylistItemKind::ADVERT; }) != nullptr;
}

// Takes the front entry as it is, without the null skipping of `findItem`.
std::shared_ptr<Item> Playlist::firstItem() const
{
    return items.empty() ? nullptr : items.front();
}

std::shared_ptr<Item> Playlist::firstProgrammeItem() const
{
    return findItem(items,
        [](const Item& item) { return std::ranges::count(PlaylistItemKind::PROGRAMME_ITEM_KINDS, item.kind) > 0; });
}

// The result is also empty when the guidance has no id, so `hasGuidance` is what tells the two
// cases apart.
std::string Playlist::guidanceID() const
{
    return hasGuidance() ? firstGuidance()->id.value_or("") : "";
}

std::string Playlist::guidanceWarning() const
{
    return hasGuidance() ? firstGuidance()->warning : "";
}

std::shared_ptr<playback::Guidance> Playlist::firstGuidance() const
{
    const auto item = findItem(items, [](const Item& item) { return item.guidance != nullptr; });
    return item ? item->guidance : nullptr;
}

void Playlist::doParse(const Value& source)
{
    const auto member = [&](std::string_view key) { return core::Utils::getProperty(source, key, nullptr); };
    for (const auto* field : {"alternateHref", "embedRights", "holdingImageURL", "id", "links", "masterbrand",
             "noItems", "summary", "title", "url"})
        set(field, member(field));
    // The source spells this key in lower case, so it can't join the loop, which uses one name for
    // both source and field.
    relatedLinks = member("relatedlinks");

    // Cleared before the list is looked up, so a source without one leaves no items.
    items.clear();
    if (const auto list = source["items"].asList()) {
        for (const auto& element : *list) {
            // An element that isn't an `Item` is dropped and later ones move up: A, a text, B
            // gives two items, with B at index 1.
            if (auto item = element.asRecord<Item>())
                items.push_back(std::move(item));
        }
    }
}

const FieldTable& Playlist::fields() const
{
    static const FieldTable table{
        {"alternateHref", &Playlist::alternateHref},
        {"embedRights", &Playlist::embedRights},
        {"embedRight", &Playlist::embedRight},
        {"holdingImageURL", &Playlist::holdingImageURL},
        {"id", &Playlist::id},
        {"items", &Playlist::items},
        {"links", &Playlist::links},
        {"masterbrand", &Playlist::masterbrand},
        {"noItems", &Playlist::noItems},
        {"relatedLinks", &Playlist::relatedLinks},
        {"summary", &Playlist::summary},
        {"title", &Playlist::title},
        {"url", &Playlist::url},
        {"containsLive", &Playlist::containsLive},
        {"hasAdvert", &Playlist::hasAdvert},
        {"hasGuidance", &Playlist::hasGuidance},
        {"firstItem", &Playlist::firstItem},
        {"firstProgrammeItem", &Playlist::firstProgrammeItem},
        {"guidanceID", &Playlist::guidanceID},
        {"guidanceWarning", &Playlist::guidanceWarning},
    };
    return table;
}

} // namespace player
