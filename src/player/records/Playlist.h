#pragma once

#include "playback/model/Playlist.h"
#include "player/records/Data.h"

namespace player {

/// The loaded playlist, read from the library's. Its items are the library's own objects, so a change to
/// one shows in both. Unlike other records, it clears a field that its source lacks.
struct Playlist final : Data {
    static constexpr std::string_view EMBED_RIGHTS_ALLOWED = "allowed";
    static constexpr std::string_view EMBED_RIGHTS_TRUE = "true";

    explicit Playlist(const runtime::Value& source = nullptr);

    bool embedRight() const { return embedRights == EMBED_RIGHTS_TRUE || embedRights == EMBED_RIGHTS_ALLOWED; }
    bool containsLive() const;
    bool hasAdvert() const;
    bool hasGuidance() const { return firstGuidance() != nullptr; }
    /// Null when there is none.
    std::shared_ptr<playback::Item> firstItem() const;
    std::shared_ptr<playback::Item> firstProgrammeItem() const;
    /// Of the first item that has guidance; empty when none has.
    std::string guidanceID() const;
    std::string guidanceWarning() const;

    /// A page where the content can be watched instead.
    OptionalText alternateHref;
    OptionalText embedRights;
    OptionalText holdingImageURL;
    OptionalText id;
    std::vector<std::shared_ptr<playback::Item>> items;
    runtime::Value links = nullptr;
    runtime::Value masterbrand = nullptr;
    /// Why there are no items.
    OptionalText noItems;
    runtime::Value relatedLinks = nullptr;
    OptionalText summary;
    OptionalText title;
    OptionalText url;

private:
    void doParse(const runtime::Value& source) override;
    const runtime::FieldTable& fields() const override;
    std::shared_ptr<playback::Guidance> firstGuidance() const;
};

} // namespace player
