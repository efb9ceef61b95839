/*
 * Carries a playlist, given by address or as an object, from the host's call to the active player
 * object, and decides whether it may start. Each load first ends a cast, then settles `_options`
 * and the record, and hands both over only once `prepPlaylistOptions` has agreed. `_options` has
 * to be set before `reusedRecord` and `prepPlaylistOptions`, which both dereference it. Many steps
 * can reach the host, so a false result means that the caller must stop at once. The embedding and
 * guidance rules are judged when the playlist arrives and again at a start request.
 */
#include "playback/model/PlaylistOptions.h"
#include "player/beacons/StatsLogger.h"
#include "player/context/PlayerEvents.h"
#include "player/facade/Announcer.h"
#include "player/facade/IVantorplayer.h"
#include "player/facade/PlayerMediator.h"
#include "player/facade/PlayerStateCalculator.h"
#include "player/facade/PlaylistOptionsBuilder.h"
#include "player/facade/TimeHelper.h"
#include "player/records/ExternalProperties.h"
#include "player/records/Options.h"
#include "player/records/Playlist.h"
#include "player/records/StatsData.h"
#include "player/records/UIOptions.h"
#include "runtime/base/LooseRecord.h"

// The ways of loading a playlist, and the two gates between a loaded playlist and its start.

namespace player {

using playback::PlaylistOptions;
using runtime::Value;
using Context = ApplicationContext;
using State = PlayerStateConstants;

namespace {

/// The statistics group the items of an object playlist under this identifier.
void setAssetIdentifier(const Value& playlist, const PlaylistOptions& record)
{
    // A parentPID that is missing or empty becomes "0", so an object playlist has an identifier in
    // either case.
    const auto parentPID = record.statsInfo["parentPID"];
    if (const auto object = playlist.asRecord<runtime::LooseRecord>())
        object->set("assetIdentifier", parentPID.truthy() ? parentPID : "0");
}

std::shared_ptr<StatsData> newStatsData()
{
    // Only the reporting flag is carried over from the launch data; the other fields start at
    // their defaults.
    auto data = std::make_shared<StatsData>();
    if (const auto launch = StatsLogger::statsData())
        data->daxReportingEnabled = launch->daxReportingEnabled;
    return data;
}

} // namespace

void PlayerMediator::loadFromPayload(const Value& payload)
{
    if (!beginLoad())
        return;
    // Built from the payload alone, whereas the other ways of loading start from the player
    // object's present record where there is one.
    const auto record = PlaylistOptionsBuilder::build(payload);
    _options = std::make_shared<Options>(payload);
    record->sessionID = _options->sessionID.value_or("");
    if (updateStatsData(payload))
        loadWithOptions(payload["playlistUrl"].as<std::string>(), record);
}

void PlayerMediator::loadPlaylist(const std::string& url, const Value& options)
{
    // Keeps the mediator alive until the return, since the host may drop it during one of the
    // calls below.
    const auto self = runtime::shared(this);
    // A retry passes `playlistURL` itself, which a load from inside this one would overwrite.
    const auto location = url;
    if (!beginLoad())
        return;
    // Options that are not a record are taken as the autoplay flag: `true` becomes {"autoPlay":
    // true}. This has to come before `reusedRecord`, which clears the session in `_options`.
    _options = options.asRecord<Options>();
    if (!_options)
        _options = std::make_shared<Options>(Value::record({{"autoPlay", options}}));
    loadWithOptions(location, reusedRecord());
}

void PlayerMediator::loadPlaylistObject(const Value& playlist, const Value& options)
{
    const auto self = runtime::shared(this);
    loadObject(Value::record({{"playlist", playlist}, {"options", options}}));
}

void PlayerMediator::loadObject(const Value& payload)
{
    if (!beginLoad())
        return;
    // Kept only once the load may begin, so a load that `beginLoad` turns down leaves the previous
    // object in place.
    _playlistObject = payload;

    Record record;
    if (const auto given = payload["options"]; given.truthy()) {
        record = PlaylistOptionsBuilder::merge(_player->getPlaylistOptions(), given);
        _options = std::make_shared<Options>(given);
        // Without this test, a host that names no session would have the merged record's session
        // overwritten with an empty one.
        if (given.has("sessionID"))
            record->sessionID = _options->sessionID.value_or("");
        if (!updateStatsData(given))
            return;
    } else {
        // The first load may come without options, and the steps below need an object to work on.
        if (!_options)
            _options = std::make_shared<Options>();
        record = reusedRecord();
    }

    // A foreign page could write any embed rights into an object.
    if (uiOptions()->embedded->enabled)
        return refuseEmbedding();

    const auto playlist = payload["playlist"];
    setAssetIdentifier(playlist, *record);
    // The marker stands in for the address and tells `prepPlaylistOptions` to keep it out of the
    // calculator and the statistics.
    if (prepPlaylistOptions(std::string(PLAYLIST_IS_OBJECT), *record))
        player()->setPlaylistObject(playlist, record);
}

bool PlayerMediator::beginLoad()
{
    // The order matters: `resetCast` compares the active player with the cast one, so it must not
    // run once `destroy` has cleared the player.
    _announcer->supersede();
    return !destroyed() && resetCast();
}

// The settings of the last load hold for this one, but its session does not.
PlayerMediator::Record PlayerMediator::reusedRecord()
{
    // Null when the player object has no settings yet. A fresh record is then returned, and the
    // options keep whatever session they came with.
    auto record = _player->getPlaylistOptions();
    if (!record)
        return PlaylistOptionsBuilder::build();
    record->sessionID = PlaylistOptions::UNSET_STATS_VALUE;
    _options->sessionID.reset();
    return record;
}

void PlayerMediator::loadWithOptions(const std::string& url, const Record& record)
{
    // The host may have begun another cast on hearing of the load.
    if (!prepPlaylistOptions(url, *record) || !resetCast())
        return;
    if (!_announcer->callOut([&] { player()->setPlayOptions(url, record); }))
        return;
    // Read back after the call, so that the options name the session the player object now holds;
    // `reusedRecord` had left them without one.
    if (const auto current = _player->getPlaylistOptions())
        _options->sessionID = current->sessionID;
}

bool PlayerMediator::prepPlaylistOptions(const std::string& url, PlaylistOptions& record)
{
    const bool isObject = url == PLAYLIST_IS_OBJECT;
    _playlistURL = url;
    // The last video's shape must not be applied to the next one. Until new metadata comes,
    // `getSize` goes by the ratio it is given.
    _videoRatio = runtime::NaN;
    _calculator->setOverrideHoldingImage(_options->overrideHoldingImage.value_or(""));
    PlaylistOptionsBuilder::adjust(record, *_options,
        {.videoWidth = _player->width(), .displayCover = uiOptions()->displayCover, .protocol = _protocol});

    // Options without an autoplay value keep the present setting: if it was on, it stays on. It is
    // settled before the player object gets the playlist, because `onPlaylistLoaded` reads it.
    if (!_announcer->callOut([&] { setAutoplay(_options->autoPlay.value_or(_autoplay)); })
        || !calculator()->setPlayOptions(isObject ? "" : url))
        return false;
    _calculator->timeHelper().setUseSystemClock(_options->unreliableTimecodes);
    _calculator->timeHelper().setAdjustment(_options->timeAdjustment);
    if (!isObject && !updateStatsData(Value::record({{"playlistURL", url}})))
        return false;

    StatsLogger::setEnableWyvelReporting(record.enableWyvelReporting);
    if (record.enableWyvelReporting)
        StatsLogger::setWyvelReportAction({_player.get(), &IVantorplayer::wyvelReportAction});
    return true;
}

bool PlayerMediator::updateStatsData(const Value& data)
{
    // One load can pass here twice, first with the host's data and then with the address. The
    // record is altered in place, so the store is forced although it is handed the object it
    // already holds.
    auto stats = dataStore().getData(Context::STATS_DATA);
    if (!stats)
        stats = newStatsData();
    stats->parse(data);
    stats->mediaPlayerVersion = core::edition::Version::VERSION_STRING;
    return _announcer->store(Context::STATS_DATA, stats, Announcer::Force::Yes);
}

void PlayerMediator::onPlaylistLoaded(const PlaylistEvent& loaded)
{
    _awaitingFirstMetaData = true;
    _castFinished = false;
    // Judged before autoplay is looked at, so a playlist that may not be embedded is refused at
    // once, even if nobody has asked to play it.
    if (breaksEmbedding(loaded.playlist.get()))
        return refuseEmbedding();
    if (!_autoplay)
        return;

    // A plug-in can load a playlist on the player object itself, and then there are no options.
    const auto options = _options ? *_options : Options();
    // With autoplay on and guidance still locked, the option decides: without it autoplay is
    // switched off and the player waits quietly, with it `play` goes ahead and the start is left
    // to the guidance gate.
    if (needsPIN(loaded.playlist.get()) && !options.promptGuidanceWhenAutoplay)
        setAutoplay(false);
    else
        play(options.startTime);
}

void PlayerMediator::onPlaylistEnded()
{
    // The start time counts for the first run only; a replay should not jump back to it. There are
    // no options if a plug-in loaded the playlist.
    if (_options)
        _options->startTime = runtime::NaN;
}

// Answers the calculator's `mayStart`: preventing the event makes its dispatch return false, and
// `playAndSet` gives up before it has changed anything.
void PlayerMediator::onStartRequested(runtime::Event& request)
{
    if (!passesGates())
        request.preventDefault();
}

bool PlayerMediator::passesGates()
{
    const auto playlist = dataStore().getData(Context::PLAYLIST);
    if (breaksEmbedding(playlist.get())) {
        // The playlist that is on its way is not to blame, and will be judged when it has come.
        if (!_calculator->awaitsPlaylist())
            refuseEmbedding();
        return false;
    }
    if (needsPIN(playlist.get())) {
        // Autoplay goes off too, since a later load without a value of its own would inherit it.
        // The start is refused whether or not this step completes.
        if (calculator()->setPlayerState(State::BLOCKED_BY_GUIDANCE))
            setAutoplay(false);
        return false;
    }
    return true;
}

bool PlayerMediator::breaksEmbedding(const Playlist* playlist) const
{
    // A missing playlist has no embed right, so an embedded player says no until one has arrived.
    return uiOptions()->embedded->enabled && !(playlist && playlist->embedRight());
}

bool PlayerMediator::isLocked() const
{
    // Missing external properties count as guidance not passed, so the lock holds by default.
    return uiOptions()->guidance->pinRequired && !(externalProperties() && externalProperties()->guidancePassed());
}

bool PlayerMediator::needsPIN(const Playlist* playlist) const
{
    // No playlist means no PIN is needed yet, which is why `cast` asks `isLocked` itself while a
    // playlist is awaited.
    return playlist && playlist->hasGuidance() && isLocked();
}

void PlayerMediator::refuseEmbedding()
{
    const auto error = std::make_shared<playback::QuelmError>();
    error->code = NOT_EMBEDDABLE;
    error->severity = playback::Severity::CRITICAL;
    // Unlike other errors, this one ends a recovery: no retry can get past it.
    if (calculator()->reportError(error) && calculator()->setPlayerState(State::ERROR))
        setAutoplay(false);
}

} // namespace player
