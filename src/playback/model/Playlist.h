#pragma once

#include "runtime/base/TypedRecord.h"

// The playlist as the player and the host see it. They read these records by field name, so the names
// are part of the host protocol. What only one kind of playlist gives is optional, and reads as null.

namespace playback {

struct Guidance final : runtime::TypedRecord {
    std::optional<std::string> id;
    /// Shown before playback.
    std::string warning;

private:
    const runtime::FieldTable& fields() const override;
};

struct Link final : runtime::TypedRecord {
    std::string href;
    std::string rel;
    std::string title;
    std::string type;
    std::string url;
    double width = runtime::NaN;
    double height = runtime::NaN;

private:
    const runtime::FieldTable& fields() const override;
};

using LinkList = std::vector<std::shared_ptr<Link>>;

struct RelatedLink final : runtime::TypedRecord {
    std::string id;
    std::string title;
    std::string summary;
    LinkList links;

private:
    const runtime::FieldTable& fields() const override;
};

/// The channel brand.
struct Masterbrand final : runtime::TypedRecord {
    std::optional<std::string> href;
    std::optional<std::string> id;
    std::string title;

private:
    const runtime::FieldTable& fields() const override;
};

/// A related site.
struct PassionSite final : runtime::TypedRecord {
    std::string href;
    std::string value;

private:
    const runtime::FieldTable& fields() const override;
};

/// The broadcast service.
struct Service final : runtime::TypedRecord {
    std::string href;
    std::string id;
    std::string value;

private:
    const runtime::FieldTable& fields() const override;
};

struct Item final : runtime::TypedRecord {
    /// The version identifier.
    std::string identifier;
    /// One of `ItemKinds`.
    std::string kind;
    /// In seconds.
    double duration = runtime::NaN;
    bool live = false;
    bool liveRewind = false;
    bool simulcast = false;

    std::optional<std::string> id;
    std::optional<std::string> group;
    std::optional<std::string> title;
    std::optional<std::string> summary;
    std::optional<std::string> alternateID;
    std::optional<std::string> availabilityClass;
    std::optional<std::string> broadcast;
    std::optional<std::string> embedRights;
    std::optional<std::string> publisher;

    std::shared_ptr<Guidance> guidance;
    std::shared_ptr<Masterbrand> masterbrand;
    std::shared_ptr<PassionSite> passionSite;
    std::shared_ptr<Service> service;

private:
    const runtime::FieldTable& fields() const override;
};

struct Playlist final : runtime::TypedRecord {
    /// In characters. A title is one line of a menu, a tooltip or the desktop's media widgets: one longer than
    /// anybody reads is cut where it is read, so that the copies that the bridge, the shell and the desktop take
    /// of it stay small.
    static constexpr std::size_t LONGEST_TITLE = 1000;

    std::string title;
    std::string summary;
    std::string holdingImageURL;
    std::string embedRights;
    std::vector<std::shared_ptr<Item>> items;
    /// Why there are no items: one of `PlaylistProviderNoItemReasons`.
    std::optional<std::string> noItems;
    std::shared_ptr<Masterbrand> masterbrand;

    std::optional<std::string> id;
    /// Where the playlist was loaded from.
    std::optional<std::string> url;
    std::optional<std::string> updated;
    std::optional<std::string> alternateHref;
    std::optional<LinkList> links;
    std::optional<std::vector<std::shared_ptr<RelatedLink>>> relatedlinks;
    /// A record of texts by name, or null.
    runtime::Value configSettings = nullptr;

private:
    const runtime::FieldTable& fields() const override;
};

} // namespace playback
