#include "player/controls/BarMediator.h"

#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/kit/Invalidator.h"
#include "player/kit/ObservableSprite.h"
#include "player/records/ChromecastInfo.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/MediaInfo.h"
#include "player/records/Playlist.h"
#include "player/records/TimeData.h"
#include "player/records/UIOptions.h"

#include <algorithm>

namespace player {

namespace {

using State = PlayerStateConstants;

constexpr std::array STATES_WITHOUT_BARS{State::LOADING_PLAYLIST, State::ERROR, State::READY, State::INITIALISING,
    State::UNINITIALISED, State::BLOCKED_BY_GUIDANCE, State::BLOCKED_BY_CASTING};

} // namespace

BarMediator::BarMediator(std::shared_ptr<ApplicationContext> context)
    : ComponentMediator(std::move(context))
    , _mediaInfo(std::make_shared<MediaInfo>())
{
}

void BarMediator::onCreated()
{
    ComponentMediator::onCreated();
    _invalidator = Invalidator::getTrackedInvalidator({this, &BarMediator::commitProperties});
}

void BarMediator::start()
{
    ComponentMediator::start();
    SimpleEventBus::addEventListener(PlayerEvent::RESET, {this, &BarMediator::onReset});
}

void BarMediator::destroy()
{
    removeViewEventListeners();
    ComponentMediator::destroy();
    SimpleEventBus::removeEventListener(PlayerEvent::RESET, {this, &BarMediator::onReset});
    runtime::release(_invalidator);
}

void BarMediator::bind()
{
    ComponentMediator::bind();
    bindToData(ApplicationContext::PLAYER_STATE, {this, &BarMediator::onPlayerStateBinding});
    bindToData(ApplicationContext::PLAYLIST.orNull(), {this, &BarMediator::onPlaylistBinding});
    bindToData(ApplicationContext::MEDIA_INFO, {this, &BarMediator::onMediaInfoBinding});
    bindToData(ApplicationContext::TIME_DATA, {this, &BarMediator::onTimeDataBinding});
    bindToData(ApplicationContext::CHROMECAST_INFO, {this, &BarMediator::onCCinfoBinding});
}

void BarMediator::setCanShowView(bool canShow)
{
    if (std::exchange(_canShowView, canShow) == canShow)
        return;
    if (canShow)
        enableAccessibility();
    else
        disableAccessibility();
    dispatchEvent(runtime::Event(CAN_SHOW_CHANGED));
}

void BarMediator::needToSetupView()
{
    if (!std::exchange(_setupViewNeeded, true))
        invalidateProperties();
}

void BarMediator::needToSetVisibility()
{
    if (!std::exchange(_setVisibilityNeeded, true))
        invalidateProperties();
}

void BarMediator::invalidateProperties()
{
    if (_invalidator)
        _invalidator->invalidate();
}

void BarMediator::onTimingPropertyChanged()
{
    // The times change several times a second, and only the bar shows them.
    if (const auto view = observableSprite(); view && view->outOfSight())
        _setupViewDeferred = true;
    else
        needToSetupView();
}

void BarMediator::commitProperties()
{
    const bool deferred = std::exchange(_setupViewDeferred, false);
    if (std::exchange(_setupViewNeeded, false) || deferred) {
        _setVisibilityNeeded = true;
        setupView();
    }
    // The set-up may tell the host something, and the host may answer by destroying the player.
    if (std::exchange(_setVisibilityNeeded, false) && _invalidator)
        setVisibility();
}

void BarMediator::setVisibility()
{
    const auto view = observableSprite();
    if (!view || !uiOptions()->controls->enabled)
        return forbidView();

    setCanShowView(stateAllowsView());
    view->setVisible(canShowView() && viewIsWanted());
}

void BarMediator::forbidView()
{
    if (const auto view = observableSprite())
        view->setVisible(false);
    setCanShowView(false);
}

bool BarMediator::stateAllowsView() const
{
    if (_playerState == State::STOPPED || _playerState == State::FULLY_STOPPED)
        return uiOptions()->controls->availableOnMediaEnded || displayInfo()->isFullscreen;
    if (_playerState == State::PAUSED)
        return !_isLive || _canPause;
    return std::ranges::find(STATES_WITHOUT_BARS, _playerState) == STATES_WITHOUT_BARS.end();
}

bool BarMediator::viewIsWanted() const
{
    const auto& options = *uiOptions();
    return uiActive() || options.controls->always || (_isAudio && !options.allowAudioControlsToHide) || _isCasting;
}

void BarMediator::onPlayerStateBinding(const std::string& state)
{
    _playerState = state;
    needToSetupView();
}

void BarMediator::onPlaylistBinding(const std::shared_ptr<Playlist>&)
{
    needToSetupView();
}

void BarMediator::onMediaInfoBinding(const std::shared_ptr<MediaInfo>& mediaInfo)
{
    _mediaInfo = mediaInfo;
    _isSimulcast = mediaInfo->simulcast;
    _isLive = mediaInfo->live;
    _canPause = mediaInfo->canPause();
    _isAudio = mediaInfo->audio();
    needToSetupView();
}

void BarMediator::onCCinfoBinding(const std::shared_ptr<ChromecastInfo>& castInfo)
{
    if (castInfo->available == _chromecastIsAvailable && castInfo->casting == _isCasting)
        return;
    _chromecastIsAvailable = castInfo->available;
    _isCasting = castInfo->casting;
    needToSetupView();
}

void BarMediator::onTimeDataBinding(const std::shared_ptr<TimeData>& timeData)
{
    _latestSeek = timeData->latestSeek;
    _earliestSeek = timeData->earliestSeek;
    _streamEnd = timeData->streamEnd;
    _streamStart = timeData->streamStart;
    _currentTime = timeData->currentTime;
    _isSnappedToLive = timeData->isSnappedToLive;
    onTimingPropertyChanged();
}

} // namespace player
