#include "player/context/PlayerEvents.h"
#include "player/facade/Announcer.h"
#include "player/facade/ChromecastPlayer.h"
#include "player/facade/PlayerMediator.h"
#include "player/facade/PlayerStateCalculator.h"
#include "player/facade/TimeHelper.h"
#include "player/host/HTML5EventMappings.h"
#include "player/records/ChromecastInfo.h"
#include "player/records/Options.h"
#include "runtime/display/DisplayObject.h"

// Handing playback to a cast device and back. The device is the host's, which reports on it through the cast record.

namespace player {

using runtime::Value;
using Context = ApplicationContext;
using State = PlayerStateConstants;

namespace {

/// A cast that stops within this many seconds of the item's end has played the item.
constexpr double END_MARGIN = 5;

bool endsAttempt(std::string_view castState)
{
    return castState == ChromecastInfo::ERROR || castState == ChromecastInfo::STOPPED
        || castState == ChromecastInfo::IDLE;
}

} // namespace

void PlayerMediator::onCastRequest(const ChromeCastEvent& request)
{
    cast(request.item);
}

void PlayerMediator::cast(const std::shared_ptr<PlaylistItemInfo>& item)
{
    if (!item || destroyed() || !passesGates())
        return;
    // A device needs no playlist to start, and the one on its way may carry guidance.
    if (_calculator->awaitsPlaylist() && isLocked())
        return;
    if (!_announcer->broadcast(ControlBarEvent(ControlBarEvent::REQUEST_FULLSCREEN_EXIT)))
        return;

    const auto request = Value::record({
        {"sessionID", _options ? _options->sessionID.value_or("") : ""},
        {"volume", floatVolume()},
        {"mediatorIdentifer", item->identifier},
        {"playerState", _calculator->playerState()},
    });
    const auto markAttempt = [](ChromecastInfo& info) { info.lastStateUpdate = ChromecastInfo::ATTEMPTING_CAST; };
    if (_announcer->update(Context::CHROMECAST_INFO, markAttempt) && calculator()->itemChange(item, true))
        _announcer->send(HTML5EventMappings::CC_REQUEST, request);
}

void PlayerMediator::onCastInfo(const std::shared_ptr<ChromecastInfo>& info)
{
    const auto state = info->lastStateUpdate.value_or("");
    // Each step can reach the host, whose next report then replaces the rest of this one.
    const auto step = [&](const auto& action) {
        return _announcer->callOut(action) && dataStore().getData(Context::CHROMECAST_INFO) == info;
    };

    if (std::exchange(_casting, info->casting) != info->casting
        && !step([&] { _casting ? startCasting() : stopCasting(); }))
        return;
    // When one cast follows another there is no change of player to end the block.
    if (_casting && isInState(State::BLOCKED_BY_CASTING) && state != ChromecastInfo::ATTEMPTING_CAST)
        _calculator->addEventListeners();

    const auto device = _castPlayer;
    if (!step([&] { device->setLastStateUpdate(state); }))
        return;
    device->setLastCurrentTimeUpdate(info->lastCurrentTimeUpdate);
    if (step([&] { followCastState(state); }) && _casting && floatVolume() != info->floatVolume)
        device->setFloatVolumeNoCCcallout(info->floatVolume);
}

void PlayerMediator::followCastState(std::string_view state)
{
    if (state == ChromecastInfo::ATTEMPTING_CAST) {
        calculator()->blockForCast();
    } else if (state == ChromecastInfo::FINISHED) {
        _castFinished = true;
    } else if (endsAttempt(state) && isInState(State::BLOCKED_BY_CASTING)) {
        calculator()->setPlayerState(State::PAUSED);
    }
}

void PlayerMediator::startCasting()
{
    _calculator->setActionAfterWaiting(PlayerStateCalculator::AfterWaiting::Nothing);
    changePlayer(_castPlayer);
    _castPlayer->init(_calculator->timeHelper().mediaData(), dataStore().getData(Context::UI_INFO.name));
}

void PlayerMediator::stopCasting()
{
    const double position = _castPlayer->currentTime();
    const double endMark = _calculator->timeHelper().mediaData()->currentDuration - END_MARGIN;
    _castPlayer->reset();
    changePlayer(_localPlayer);

    if (std::exchange(_forcedCastCancel, false))
        return;
    if (position < endMark)
        calculator()->pauseAtPosition(position);
    else
        calculator()->treatAsStopped();
}

// Nobody listens to the next object until the last step, so none of this reaches the host.
void PlayerMediator::changePlayer(std::shared_ptr<IVantorplayer> next)
{
    const auto previous = std::exchange(_player, std::move(next));
    previous->displayObject()->setVisible(false);
    _player->setFloatVolume(previous->floatVolume());
    _player->setPosition(previous->x(), previous->y());
    _player->setSize(runtime::toInt32(previous->width()), runtime::toInt32(previous->height()));
    _player->displayObject()->setVisible(true);
    _calculator->setMediaPlayer(_player);
}

bool PlayerMediator::resetCast()
{
    const auto interrupt = [this](const auto& change) {
        return _announcer->update(Context::CHROMECAST_INFO, change)
            && _announcer->send(HTML5EventMappings::CC_INTERRUPT);
    };
    if (isInState(State::BLOCKED_BY_CASTING)
        && !interrupt([](ChromecastInfo& info) { info.lastStateUpdate = ChromecastInfo::STOPPED; }))
        return false;
    if (_player != _castPlayer)
        return true;
    _forcedCastCancel = true;
    return interrupt([](ChromecastInfo& info) { info.casting = false; });
}

} // namespace player
