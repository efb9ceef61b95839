/*
 * Builds the views' records in one pass of the constructor. The holding image override is written
 * into the source itself, the source is then parsed, and display mode and guidance are applied to
 * the parsed items before the media info is read from the first one.
 */
#include "player/facade/PlaylistRecords.h"

#include "player/records/MediaInfo.h"
#include "player/records/Playlist.h"
#include "player/records/UIOptions.h"

#include <algorithm>

namespace player {

using playback::Link;

namespace {

constexpr std::string_view HOLDING_RECIPE = "holdingrecipe";

std::shared_ptr<Link> findHoldingRecipe(const playback::Playlist& source)
{
    if (!source.links)
        return nullptr;
    const auto found = std::ranges::find(*source.links, HOLDING_RECIPE, &Link::rel);
    return found == source.links->end() ? nullptr : *found;
}

// Reuses a link that is already there, so that no second recipe is added; otherwise appends one,
// creating the list if needed.
void setHoldingRecipe(playback::Playlist& source, const std::string& href)
{
    auto link = findHoldingRecipe(source);
    if (!link) {
        if (!source.links)
            source.links.emplace();
        link = source.links->emplace_back(std::make_shared<Link>());
        link->rel = HOLDING_RECIPE;
    }
    link->href = href;
}

void applyDisplayMode(Playlist& playlist, const runtime::Value& configSettings)
{
    const auto programme = playlist.firstProgrammeItem();
    if (programme && configSettings["displayMode"] == "audio")
        programme->kind = PlaylistItemKind::DEPRECATED_RADIO_PROGRAMME;
}

// Only the first item is given the warning, so this has to run after the parse.
void forceGuidance(Playlist& playlist, const std::string& warning)
{
    const auto first = playlist.firstItem();
    if (!first || playlist.hasGuidance() || warning.empty())
        return;
    first->guidance = std::make_shared<playback::Guidance>();
    first->guidance->warning = warning;
}

} // namespace

PlaylistRecords::PlaylistRecords(
    const std::shared_ptr<playback::Playlist>& source, const Overrides& overrides, const UIOptions* uiOptions)
    : playlist(std::make_shared<Playlist>())
    , mediaInfo(std::make_shared<MediaInfo>())
    , poster(runtime::Value::record({{"url", nullptr}}))
{
    // After a failed load the records are empty but not null, and the poster's url stays null.
    if (!source)
        return;

    if (!overrides.holdingImage.empty())
        setHoldingRecipe(*source, overrides.holdingImage);
    playlist->parse(source);
    applyDisplayMode(*playlist, source->configSettings);
    forceGuidance(*playlist, overrides.guidance);

    mediaInfo->live = playlist->containsLive();
    if (const auto first = playlist->firstItem()) {
        mediaInfo->parse(first);
        limitPausing(*mediaInfo, uiOptions);
    }

    // Looked up afresh, since an override may have added the link. Its href wins over the plain
    // holding image URL.
    const auto recipe = findHoldingRecipe(*source);
    poster.set("url", recipe ? recipe->href : source->holdingImageURL);
}

// This only ever takes pausing away: media that cannot pause stays so with live rewind enabled.
// Options that are given must have their controls set.
void PlaylistRecords::limitPausing(MediaInfo& info, const UIOptions* uiOptions)
{
    if (uiOptions)
        info.setCanPause(info.canPause() && uiOptions->controls->enableLiveRewind);
}

} // namespace player
