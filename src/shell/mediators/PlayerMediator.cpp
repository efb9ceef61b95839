/*
 * Starts the launched playlist in the player and follows it to its end. When the player reports
 * that it is initialised, the options, guidance, plugins and start time are prepared and the
 * playlist is sent. Later events arrive through a dispatch table and update the resume point, the
 * play history, the statistics and the stored subtitles choice. The resume point keeper holds the
 * playlist's identity and duration, which history reports share. Playback ends either by the
 * player's own event or by a time update past the end of the last item, and both lead to an exit
 * request.
 */
#include "shell/mediators/PlayerMediator.h"

#include "bridge/NativeKeyEvent.h"
#include "runtime/data/Json.h"
#include "runtime/display/Stage.h"
#include "shell/beacons/DAXLogger.h"
#include "shell/beacons/StatsConstants.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/config/SettingsCookie.h"
#include "shell/launch/LaunchConstants.h"
#include "shell/launch/LaunchParametersMediator.h"
#include "shell/launch/SamlToken.h"
#include "shell/mediators/PlayerProtocol.h"
#include "shell/mediators/ResumePointKeeper.h"
#include "shell/native/NativeConstants.h"
#include "shell/stores/ParentalGuidanceMediator.h"
#include "shell/stores/PlayHistory.h"
#include "shell/utils/ExitRequest.h"
#include "shell/utils/Logger.h"

namespace shell {

using bridge::NativeKeyEvent;
using runtime::Value;
using Key = LaunchConstants;

namespace {

constexpr std::string_view LOG_SOURCE = "PlayerMediator";
constexpr int NO_METADATA_WARNING = 3013;

// Pairs the field name the player gets with the launch parameter that supplies it.
constexpr std::pair<std::string_view, std::string_view> WEBCAST_TIMES[] = {
    {"accurateStartTime", Key::ACCURATE_START_TIME},
    {"scheduledEndTime", Key::SCHEDULED_END_TIME},
    {"accurateEndTime", Key::ACCURATE_END_TIME},
};

double saveIntervalOf(const LaunchParametersMediator& launch)
{
    return launch.getValueOrDefault(Key::HEARTBEAT_INTERVAL, ResumePointKeeper::RESUME_TIME_SAVE_INTERVAL).toNumber();
}

std::string_view contentTypeOf(const PlaylistSummary& playlist)
{
    if (playlist.isAudio)
        return playlist.isLive ? "audio_live" : "aod";
    return playlist.isLive ? "video_live" : "vod";
}

// Builds one log line in which each missing value is named as unknown. With a bitrate of 1500 and
// nothing else it reads "1500kbps | unknown format (unknown cdn) | unknown codec | unknown
// dimension". The unit is added to known values alone, and the size needs both width and height.
std::string describeStream(const Value& metadata)
{
    const auto told = [&](std::string_view key, const std::string& unknown, std::string_view unit = {}) {
        return metadata[key].truthy() ? metadata[key].toText().append(unit) : unknown;
    };
    const bool hasSize = metadata["width"].truthy() && metadata["height"].truthy();
    return told("bitrate", "unknown bitrate", "kbps") + " | " + told("transferFormat", "unknown format") + " ("
        + told("cdn", "unknown cdn") + ") | " + told("videoCodec", "unknown codec") + " | "
        + (hasSize ? metadata["width"].toText() + "x" + metadata["height"].toText() : "unknown dimension");
}

} // namespace

// The resume point keeper is built from the members, because the parameters have already been
// moved from.
PlayerMediator::PlayerMediator(std::weak_ptr<bridge::IShellBridge> playerBridge, std::weak_ptr<runtime::Stage> stage,
    std::shared_ptr<ParentalGuidanceMediator> parentalGuidance,
    std::shared_ptr<LaunchParametersMediator> launchParameters, std::shared_ptr<ConfigurationFile> configurationFile,
    std::shared_ptr<PlayHistory> playHistory, std::shared_ptr<SettingsCookie> cookie)
    : PlayerBridgeMediator(std::move(playerBridge))
    , _stage(std::move(stage))
    , _parentalGuidance(std::move(parentalGuidance))
    , _launchParameters(std::move(launchParameters))
    , _configurationFile(std::move(configurationFile))
    , _playHistory(std::move(playHistory))
    , _cookie(std::move(cookie))
    , _resumePoint(std::make_unique<ResumePointKeeper>(_playHistory, saveIntervalOf(*_launchParameters)))
{
}

// Defined here, where ResumePointKeeper is a complete type, as the unique_ptr needs that to delete
// it.
PlayerMediator::~PlayerMediator() = default;

void PlayerMediator::onCreated()
{
    PlayerBridgeMediator::onCreated();
    _stage.lock()->addEventListener(NativeKeyEvent::BACK_OR_EXIT, {this, &PlayerMediator::stopPlayback});
}

void PlayerMediator::destroy()
{
    // Has to run while the bridge is still alive, or callPlayer() would drop the calls.
    for (const auto& url : plugins())
        callPlayer(PlayerCalls::UNLOAD_PLUGIN, url);
    if (const auto stage = _stage.lock())
        stage->removeEventListener(NativeKeyEvent::BACK_OR_EXIT, {this, &PlayerMediator::stopPlayback});
    PlayerBridgeMediator::destroy();
}

void PlayerMediator::initialisePlayer()
{
    // The player calls below are synchronous and may tear the shell down, so this reference keeps
    // the mediator alive until the method returns.
    const auto self = runtime::shared(this);
    const auto playlistObject = launchedJson(Key::PLAYLIST_OBJECT);
    // Sets the ID that setStartTime() looks up in the play history, so it has to come first.
    _resumePoint->notePlaylistSent(playHistoryKey(playlistObject.has_value()));
    // Until the new playlist reports a time, history updates fall back on the start time rather
    // than the old position.
    _lastPosition.reset();

    callPlayer(PlayerCalls::SET_UI_OPTIONS, _launchParameters->uiOptions());
    callPlayer(PlayerCalls::UPDATE_GUIDANCE, _parentalGuidance->guidance());
    loadPlugins();
    setStartTime();

    // Read after setStartTime(), so that the options carry a resume time it may have stored.
    const auto options = _launchParameters->keyValueStore();
    // A playlist object that is missing or cannot be parsed leaves launchedJson() empty, and the
    // options are then sent alone.
    if (playlistObject)
        callPlayer(
            PlayerCalls::SET_PLAYLIST_OBJECT, Value::record({{"playlist", *playlistObject}, {"options", options}}));
    else
        callPlayer(PlayerCalls::SET_PLAYLIST_OPTIONS, options);
}

std::optional<Value> PlayerMediator::launchedJson(std::string_view key) const
{
    const auto text = _launchParameters->getValue(key);
    return text.truthy() ? runtime::parseJson(text.toText()) : std::nullopt;
}

// Picks the ID under which the position is remembered: the URL for an ordinary playlist, and for a
// playlist object the parent's ID if one was launched, or else the object's own text.
std::string PlayerMediator::playHistoryKey(bool isPlaylistObject) const
{
    if (!isPlaylistObject)
        return _launchParameters->getValue(Key::PLAYLIST_URL).as<std::string>();
    if (_launchParameters->hasValue(Key::PARENT_PID))
        return _launchParameters->getValue(Key::PARENT_PID).toText();
    // The sign-in token must not end up in the history, and a playlist launched again with another
    // token keeps its key.
    return withoutSamlToken(_launchParameters->getValue(Key::PLAYLIST_OBJECT).toText());
}

std::vector<std::string> PlayerMediator::plugins() const
{
    const auto set = _launchParameters->getValue(Key::PLUGIN_SET);
    return set.truthy() ? _configurationFile->getPlugins(set.toText()) : std::vector<std::string>();
}

void PlayerMediator::loadPlugins()
{
    for (const auto& url : plugins())
        callPlayer(PlayerCalls::LOAD_PLUGIN, url);
    if (const auto data = launchedJson(Key::PLUGIN_DATA))
        callPlayer(PlayerCalls::SET_DATA, Value::record({{"name", "Vantor.airPluginData"}, {"data", *data}}));
}

void PlayerMediator::setStartTime()
{
    // The later of the two times wins. A stored 300 against a launched 120 starts at 300, while a
    // stored 60 leaves the 120 in place. With nothing launched, the comparison is with 0.
    const double resumeTime = _playHistory->getTimeForPlaylist(_resumePoint->playlistID());
    if (resumeTime > 0 && resumeTime > _launchParameters->getValueOrDefault(Key::START_TIME, 0).toNumber())
        _launchParameters->setValue(Key::START_TIME, resumeTime);
}

void PlayerMediator::handlePlayerEvent(std::string_view type, const Value& data)
{
    // Maps each event to its handler; an event that is not listed is ignored. Handlers that need
    // no data are bound without a parameter.
    const std::pair<std::string_view, runtime::Callback<const Value&>> handlers[] = {
        {PlayerEvents::INITIALISED, {this, &PlayerMediator::initialisePlayer}},
        {PlayerEvents::PLAYLIST_LOADED, {this, &PlayerMediator::onPlaylistLoaded}},
        {PlayerEvents::MEDIA_ITEM_CHANGED, {this, &PlayerMediator::onMediaItemChanged}},
        {PlayerEvents::LOADED_METADATA, {this, &PlayerMediator::onMetadata}},
        {PlayerEvents::TIMEUPDATE, {this, &PlayerMediator::onTimeUpdate}},
        {PlayerEvents::SEEKING, {this, &PlayerMediator::onSeeking}},
        {PlayerEvents::PLAYING, {this, &PlayerMediator::onPlaying}},
        {PlayerEvents::PAUSED, {this, &PlayerMediator::onPaused}},
        {PlayerEvents::ERROR, {this, &PlayerMediator::onError}},
        {PlayerEvents::UI_INFO, {this, &PlayerMediator::onUiInfo}},
        {PlayerEvents::PLAYLIST_ENDED, {this, &PlayerMediator::onPlaylistEnded}},
    };
    for (const auto& [name, handler] : handlers) {
        if (name == type)
            return handler(data);
    }
}

void PlayerMediator::onPlaylistLoaded(const Value& data)
{
    // Kept for onMediaItemChanged(), which looks up the last item in it.
    _playlist = data["playlist"];
    const auto summary = PlaylistSummary::of(_playlist);
    _endOfPlaylist = false;
    _isLive = summary.isLive;
    _resumePoint->notePlaylistLoaded(_isLive);

    sendWebcastTimes();
    DAXLogger::trackAction(StatsConstants::COUNTERNAME_PLAYER, "", StatsConstants::ACTION_DISPLAY,
        Value::record({{"contentType", contentTypeOf(summary)}}));
}

void PlayerMediator::sendWebcastTimes()
{
    const auto times = Value::record();
    for (const auto& [field, key] : WEBCAST_TIMES) {
        if (_launchParameters->hasValue(key))
            times.set(field, _launchParameters->getValue(key));
    }
    // Ordinary launches carry none of these times, and the player is then sent nothing.
    if (!times.keys().empty())
        callPlayer("webcastData", times);
}

void PlayerMediator::onMediaItemChanged(const Value& item)
{
    const auto identifier = item["identifier"];
    // Live playlists are skipped, so their items neither set _vpid nor arm the check for the end.
    if (!identifier.truthy() || _isLive)
        return;

    _vpid = identifier.toText();
    const auto items = _playlist["items"].asList();
    // With items a, b and c, the change to c arms the end check in onTimeUpdate(); the changes to
    // a and b do not.
    if (items && !items->empty() && items->back()["identifier"] == identifier)
        _endOfPlaylist = true;
}

void PlayerMediator::onMetadata(const Value& metadata)
{
    _resumePoint->noteDuration(metadata["duration"].toNumber());
    Logger::log(LOG_SOURCE, describeStream(metadata));
}

void PlayerMediator::onTimeUpdate(const Value& time)
{
    // Recorded before either branch, so that the history update below reports this very position.
    const double position = _lastPosition.emplace(time["currentTime"].toNumber());
    // The end is tested first: a position past it must clear the resume point, not be stored as a
    // new one.
    if (_endOfPlaylist && _resumePoint->isPastEnd(position)) {
        // Stopping may bring one more time update, which must not end the playlist again.
        _endOfPlaylist = false;
        _resumePoint->resetLastPlayedTime();
        callPlayer(PlayerCalls::STOP);
        dispatchExit();
    } else if (_resumePoint->storeResumeTime(position)) {
        // Sent only when storeResumeTime() reports true, and not on every time update.
        updateNativeCallback(ActionType::HEARTBEAT);
    }
}

void PlayerMediator::onSeeking()
{
    _resumePoint->noteSeek();
}

void PlayerMediator::onPlaying()
{
    // The stored choice is restored once, at the first playing event. The same flag then lets
    // onUiInfo() write to the cookie.
    if (!std::exchange(_subtitlesChecked, true))
        restoreSubtitlesChoice();
    updateNativeCallback(ActionType::STARTED);
}

void PlayerMediator::onPaused()
{
    updateNativeCallback(ActionType::PAUSED);
}

void PlayerMediator::onError(const Value& error)
{
    const auto code = error["code"];
    Logger::log(LOG_SOURCE, "error " + code.toText());
    // This one code is answered by restarting playback; other errors are just logged.
    if (code == NO_METADATA_WARNING) {
        callPlayer(PlayerCalls::STOP);
        callPlayer(PlayerCalls::PLAY);
    }
}

void PlayerMediator::onUiInfo(const Value& info)
{
    _uiInfoObj = info;
    // Before the first playing event the player's own setting must not overwrite the viewer's. If
    // the cookie says on and the player first reports off, the cookie stays on and
    // restoreSubtitlesChoice() switches the player; later reports are taken as the viewer's
    // choice.
    if (const bool subtitles = info["subtitles"].truthy(); _subtitlesChecked && subtitles != _cookie->subtitles())
        _cookie->setSubtitles(subtitles);
}

void PlayerMediator::restoreSubtitlesChoice()
{
    // Nothing is sent before the player has reported its UI info, or when it already agrees with
    // the cookie.
    if (!_uiInfoObj.isRecord() || _uiInfoObj["subtitles"].truthy() == _cookie->subtitles())
        return;
    // The player takes only a record of its own type, so the very one that it sent goes back.
    _uiInfoObj.set("subtitles", _cookie->subtitles());
    callPlayer(PlayerCalls::SET_UI_INFO, _uiInfoObj);
}

void PlayerMediator::onPlaylistEnded()
{
    _resumePoint->resetLastPlayedTime();
    dispatchExit();
}

void PlayerMediator::updateNativeCallback(std::string_view action)
{
    // Before the first time update the launched or resumed start time stands in for the position.
    const double position = _lastPosition.value_or(_launchParameters->getValue(Key::START_TIME).toNumber());
    _playHistory->invokeNativeCallack(_resumePoint->playlistID(), position, _resumePoint->duration(), _vpid, action);
}

void PlayerMediator::stopPlayback()
{
    // An empty ID means there is no playlist to stop or report on.
    if (_resumePoint->playlistID().empty())
        return;
    // Comes before the history update, as stopping may bring a last time update, whose position
    // the ended report then carries.
    callPlayer(PlayerCalls::STOP);
    updateNativeCallback(ActionType::ENDED);
}

void PlayerMediator::dispatchExit()
{
    // Playback is over here, so unlike an exit asked for with the back key this one cannot be
    // cancelled.
    raiseExitRequest(_stage, runtime::Cancelable::No);
}

} // namespace shell
