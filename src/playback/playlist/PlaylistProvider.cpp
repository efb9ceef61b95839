/*
 * Holds the containers and the playlist that the loader reports, and steps through the containers
 * by index. Loading and parsing are handed to the loader, whose answers come back as events: the
 * containers are stored first, then the playlist is stored and its event passed on. `_position`
 * records progress, while the current container can also be set apart from it.
 */
#include "playback/playlist/PlaylistProvider.h"

#include "playback/errors/InternalErrorEvent.h"
#include "playback/model/ItemKinds.h"
#include "playback/playlist/PlaylistLoader.h"

#include <algorithm>

namespace playback {

PlaylistProvider::PlaylistProvider(std::shared_ptr<PlaylistLoader> loader)
    : _loader(std::move(loader))
    , _loaderEvents(_loader)
{
}

void PlaylistProvider::onCreated()
{
    _loaderEvents.add(
        PlaylistProviderEvent::MEDIACONTAINERS_LOAD_COMPLETE, {this, &PlaylistProvider::onMediaContainers});
    _loaderEvents.add(PlaylistProviderEvent::PLAYLIST_LOAD_COMPLETE, {this, &PlaylistProvider::onPlaylist});
    _loaderEvents.add(InternalErrorEvent::ERROR, relay());
}

void PlaylistProvider::loadPlaylist(std::optional<std::string_view> url)
{
    // Cleared before the call, because the loader may report before it returns and listeners may
    // read the flag then.
    _playlistComplete = false;
    _loader->load(url);
}

void PlaylistProvider::parsePlaylist(const runtime::XmlNode& document)
{
    _playlistComplete = false;
    _loader->parseXMLPlaylist(document);
}

std::string PlaylistProvider::getCurrentMediaContainerKind() const
{
    if (_currentMediaContainer && _currentMediaContainer->itemData)
        return _currentMediaContainer->itemData->kind;
    return std::string(ItemKinds::PROGRAMME);
}

void PlaylistProvider::setCurrentMediaContainer(std::int32_t index)
{
    _currentMediaContainer = containerAt(index);
}

std::shared_ptr<MediaContainer> PlaylistProvider::nextMediaContainer() const
{
    return containerAt(_position + 1);
}

void PlaylistProvider::setNextMediaContainer()
{
    // With two containers, the first call moves from 0 to 1; the second finds nothing at 2, stays
    // at 1 and marks the playlist complete.
    if (nextMediaContainer())
        ++_position;
    else
        _playlistComplete = true;
    // Runs in both cases, so a container chosen through `setCurrentMediaContainer` is replaced by
    // the one at the position.
    setCurrentMediaContainer(_position);
}

std::shared_ptr<MediaContainer> PlaylistProvider::firstProgrammeMediaContainer() const
{
    const auto found = std::ranges::find_if(_mediaContainers,
        [](const auto& container) { return container->itemData && ItemKinds::isProgramme(container->itemData->kind); });
    return found != _mediaContainers.end() ? *found : nullptr;
}

std::optional<std::string> PlaylistProvider::groupId() const
{
    const auto item = firstProgrammeItem();
    return item ? item->group : std::nullopt;
}

std::optional<std::string> PlaylistProvider::itemIdentifier() const
{
    const auto item = firstProgrammeItem();
    return item ? std::optional(item->identifier) : std::nullopt;
}

std::optional<std::string> PlaylistProvider::itemServiceID() const
{
    const auto item = firstProgrammeItem();
    // A service with an empty id is reported as if there were none.
    return item && item->service && !item->service->id.empty() ? std::optional(item->service->id) : std::nullopt;
}

void PlaylistProvider::destroy()
{
    // Listeners go first, so that events from the loader during the teardown no longer arrive
    // here.
    _loaderEvents.removeAllListeners();
    runtime::release(_currentMediaContainer);
    _mediaContainers.clear();
    _loader->destroy();
}

void PlaylistProvider::onMediaContainers(const PlaylistProviderEvent& event)
{
    _mediaContainers = event.mediaContainers();
    setCurrentMediaContainer(_position);
}

void PlaylistProvider::onPlaylist(PlaylistProviderEvent& event)
{
    // Stored before the event goes on, so a listener that asks for `groupId` or `itemIdentifier`
    // gets the answer for this playlist.
    _currentPlaylist = event.playlist();
    dispatchEvent(event);
}

std::shared_ptr<MediaContainer> PlaylistProvider::containerAt(std::int32_t index) const
{
    // `std::ssize` is signed, so the index is compared without conversion to unsigned. Both -1 and
    // the list's size give null.
    return index >= 0 && index < std::ssize(_mediaContainers) ? _mediaContainers[index] : nullptr;
}

std::shared_ptr<Item> PlaylistProvider::firstProgrammeItem() const
{
    if (!_currentPlaylist)
        return nullptr;
    const auto& items = _currentPlaylist->items;
    const auto found = std::ranges::find_if(items, ItemKinds::isProgramme, &Item::kind);
    return found != items.end() ? *found : nullptr;
}

} // namespace playback
