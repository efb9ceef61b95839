/*
 * Follows a playlist from its request to the shared records, and then each change of item. A
 * request clears what the last playlist left behind; the loaded playlist is either published at
 * once or withheld until the plug-ins are ready. Publishing stores the records first, then sets
 * READY, then tells the listeners and the host. An item change stores the item, updates the media
 * info made from it and adjusts the clock. The steps are chained with && and end as soon as one
 * returns false, because a newer request may have taken over by then.
 */
#include "playback/model/PlaylistOptions.h"
#include "player/beacons/PexaLogger.h"
#include "player/context/PlayerEvents.h"
#include "player/facade/Announcer.h"
#include "player/facade/IVantorplayer.h"
#include "player/facade/PlayerStateCalculator.h"
#include "player/facade/TimeHelper.h"
#include "player/host/HTML5EventMappings.h"
#include "player/records/Playlist.h"
#include "player/records/UIOptions.h"

// Playlists and their items, from the request to the shared records.

namespace player {

using runtime::Value;
using Context = ApplicationContext;
using State = PlayerStateConstants;

namespace {

/// Seconds added to the times of live audio.
constexpr double LIVE_AUDIO_ADJUSTMENT = -35;

// The playlist's entry decides the kind. If several entries share the identifier the last one
// wins, and without a match the item keeps its own.
void takeKindFrom(const Playlist& playlist, PlaylistItemInfo& item)
{
    for (const auto& listed : playlist.items) {
        if (listed->identifier == item.identifier)
            item.kind = listed->kind;
    }
}

} // namespace

bool PlayerStateCalculator::setPlayOptions(const std::string& loadingUrl)
{
    // All leftovers are cleared before the first call out, so a host that reacts to the abort does
    // not meet a pause reason, action or playlist of the previous load.
    _liveStallWait.cancel();
    _playing = false;
    _expectedPause = ExpectedPause::None;
    _actionAfterWaiting = AfterWaiting::Nothing;
    _heldPosition = runtime::NaN;
    _deferredPlaylist.reset();

    // A second request while the first is still unanswered sends no further ABORT. A withheld
    // playlist counts as answered, so replacing it does send one.
    const bool wasLoading = std::exchange(_loadCheck, LoadCheck::Requested) == LoadCheck::Requested;
    if (!wasLoading && !_announcer->send(HTML5EventMappings::ABORT))
        return false;
    if (!loadingUrl.empty() && !_announcer->send(HTML5EventMappings::LOAD_START, Value::record({{"url", loadingUrl}})))
        return false;

    // What the host has set up before the first load is meant for that load.
    const bool isFirst = _playerState == State::UNINITIALISED;
    if (!setPlayerState(isFirst ? State::INITIALISING : State::LOADING_PLAYLIST)
        || !_announcer->store(Context::MEDIA_INFO, std::make_shared<MediaInfo>())
        || !reportPosition(runtime::NaN, runtime::NaN))
        return false;
    _timeHelper->resetStreamJoinTime();
    // The first load skips forgetPlaylist, which keeps pause times, markers or a poster that the
    // host has already stored.
    return (isFirst || forgetPlaylist()) && _announcer->broadcast(PlayerEvent(PlayerEvent::RESET));
}

bool PlayerStateCalculator::forgetPlaylist()
{
    return _announcer->store(Context::PAUSE_TIMES, nullptr)
        && _announcer->store(Context::WEBCAST_DATA, std::make_shared<WebcastData>())
        && _announcer->store(Context::MARKERS, nullptr) && _announcer->store(Context::POSTER_IMAGE, "")
        && _announcer->store(Context::SUBTITLES_HREF, "");
}

void PlayerStateCalculator::onPlaylistLoaded(const playback::DorvakBasePlaylistEvent& loaded)
{
    _playedPastAccurateEnd = false;
    // The new playlist may begin with the item that is current already; without this, itemChange
    // would ignore it and the records would keep the old details.
    _forceItemChange = true;
    PexaLogger::updateProgrammeId(loaded.mediatorIdentifier);
    if (!_loadingPlugins)
        return publishPlaylist(loaded.data());
    _loadCheck = LoadCheck::Withheld;
    // This may be null after a failed load. The optional still counts as filled then, so the
    // failure is published later too.
    _deferredPlaylist = loaded.data();
}

void PlayerStateCalculator::setLoadingPlugins(bool loading)
{
    _loadingPlugins = loading;
    // The optional is emptied before publishing, so a nested call from a listener cannot publish
    // the same playlist twice.
    if (!loading && _deferredPlaylist)
        publishPlaylist(*std::exchange(_deferredPlaylist, std::nullopt));
}

void PlayerStateCalculator::publishPlaylist(const std::shared_ptr<playback::Playlist>& source)
{
    // Set before anything is stored, so that awaitsPlaylist is already false for those who react
    // to the new records.
    _loadCheck = LoadCheck::Complete;
    const PlaylistRecords records(source, _overrides, _announcer->dataStore().getData(Context::UI_OPTIONS).get());
    const auto tellListeners = [&] { dispatchEvent(PlaylistEvent(PlaylistEvent::PLAYLIST_LOADED, records.playlist)); };
    if (_announcer->store(Context::PLAYLIST, records.playlist)
        && _announcer->store(Context::PLAYLIST_OPTIONS, _mediaPlayer->getPlaylistOptions(), Announcer::Force::Yes)
        && _announcer->store(Context::MEDIA_INFO, records.mediaInfo)
        && _announcer->store(Context::POSTER_IMAGE, records.poster) && setPlayerState(State::READY)
        && _announcer->callOut(tellListeners))
        tellHostOfPlaylist(records.playlist);
}

void PlayerStateCalculator::tellHostOfPlaylist(const std::shared_ptr<Playlist>& playlist)
{
    const runtime::Callback<> tell(this, [this, playlist] {
        _announcer->send(
            HTML5EventMappings::PLAYLIST_LOADED, Value::record({{"url", playlist->url}, {"playlist", playlist}}));
    });
    if (Value(playlist->url).truthy())
        return tell();
    // Notices that have fired are cleared out here, when the next is added, and not from within
    // their own callback. Each playlist has its own timer, so a second one does not cancel the
    // notice of the first.
    std::erase_if(_playlistNotices, [](const auto& notice) { return !notice.pending(); });
    _playlistNotices.emplace_back().start(PLAYLIST_LOADED_DELAY, tell);
}

void PlayerStateCalculator::onCurrentItemInfo(const playback::DorvakBasePlaylistItemEvent& info)
{
    itemChange(std::make_shared<PlaylistItemInfo>(info.data()));
}

bool PlayerStateCalculator::itemChange(const std::shared_ptr<PlaylistItemInfo>& item, bool resetMediaData)
{
    // An item without an identifier is never taken for the current one, so it always goes through
    // as a change.
    const bool isCurrent = _item && Value(item->identifier).truthy() && item->identifier == _item->identifier;
    // The flag stands first in the condition, so the first item after a load uses it up, whether
    // or not it is the same item.
    if (!std::exchange(_forceItemChange, false) && isCurrent)
        return true;

    PexaLogger::updateProgrammeId(item->mediatorIdentifer.value_or(""));
    // This has to precede startItemClock below, which takes the duration from it.
    _item = item;
    if (item->isLive && !item->isLiveRewind)
        item->canPause = false;
    if (const auto playlist = _announcer->dataStore().getData(Context::PLAYLIST))
        takeKindFrom(*playlist, *item);

    const auto describeItem = [item, uiOptions = _announcer->dataStore().getData(Context::UI_OPTIONS)](
                                  MediaInfo& info) {
        info.parse(item);
        PlaylistRecords::limitPausing(info, uiOptions.get());
    };
    if (!_announcer->store(Context::PLAYLIST_ITEM_INFO, item) || !_announcer->update(Context::MEDIA_INFO, describeItem))
        return false;

    // Set for every new item, so the adjustment of live audio does not linger: live audio gets -35
    // seconds, while live video and anything on demand get 0.
    _timeHelper->setAdjustment(item->isLive && _timeHelper->mediaInfo()->audio() ? LIVE_AUDIO_ADJUSTMENT : 0);
    return (!resetMediaData || startItemClock(0)) && _announcer->send(HTML5EventMappings::MEDIA_ITEM_CHANGED, item);
}

bool PlayerStateCalculator::startItemClock(double time)
{
    // A duration of 0 means unknown and is passed on as NaN, as it is when there is no item.
    return reportPosition(time, _item && _item->duration != 0 ? _item->duration : runtime::NaN);
}

// Builds a fresh record and hands it to the helper in the same way as a progress report. A new
// request passes NaN twice, which clears position and duration.
bool PlayerStateCalculator::reportPosition(double time, double duration)
{
    const auto data = std::make_shared<playback::MediaData>();
    data->currentTime = time;
    data->currentDuration = duration;
    return _announcer->callOut([&] { _timeHelper->setMediaData(data); });
}

} // namespace player
