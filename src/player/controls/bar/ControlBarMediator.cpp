#include "player/controls/bar/ControlBarMediator.h"

#include "core/TimeUtils.h"
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/controls/bar/ControlBar.h"
#include "player/facade/PlayerMediator.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5EventMappings.h"
#include "player/kit/Control.h"
#include "player/kit/IconButton.h"
#include "player/records/ChromecastInfo.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/ExternalProperties.h"
#include "player/records/MediaInfo.h"
#include "player/records/Options.h"
#include "player/records/Playlist.h"
#include "player/records/TimeData.h"
#include "player/records/UIOptions.h"
#include "player/subtitles/SubtitlesMediator.h"

#include <cmath>
#include <map>

namespace player {

using core::TimeUtils;
using runtime::PointerEvent;
using State = PlayerStateConstants;

namespace {

constexpr std::array REDISPATCHED_EVENTS{ControlBarEvent::REQUEST_FULLSCREEN_TOGGLE,
    ControlBarEvent::TOGGLE_SUBTITLES_ON, ControlBarEvent::TOGGLE_SUBTITLES_OFF, VolumeEvent::CHANGE, VolumeEvent::MUTE,
    VolumeEvent::UNMUTE};

} // namespace

void ControlBarMediator::onCreated()
{
    BarMediator::onCreated();
    _view = runtime::make<ControlBar>(uiOptions()->colour);
    addViewEventListeners();
}

void ControlBarMediator::start()
{
    BarMediator::start();
    context().require<PlayerMediator>({ApplicationContext::MEDIA_PLAYER}, {this, &ControlBarMediator::onPlayerFound});
    setupView();
    SimpleEventBus::addEventListener(PlayerVolumeEvent::VOLUME_CHANGE, {this, &ControlBarMediator::onVolumeChange});
    SimpleEventBus::addEventListener(
        SubtitlesMediator::SUBTITLES_LOAD_FAILURE, {this, &ControlBarMediator::onSubtitlesLoadFailure});
    SimpleEventBus::addEventListener(PlayerEvent::PLAY_REQUESTED, {this, &ControlBarMediator::onPlayRequested});
}

void ControlBarMediator::destroy()
{
    BarMediator::destroy();
    SimpleEventBus::removeEventListener(PlayerVolumeEvent::VOLUME_CHANGE, {this, &ControlBarMediator::onVolumeChange});
    SimpleEventBus::removeEventListener(
        SubtitlesMediator::SUBTITLES_LOAD_FAILURE, {this, &ControlBarMediator::onSubtitlesLoadFailure});
    SimpleEventBus::removeEventListener(PlayerEvent::PLAY_REQUESTED, {this, &ControlBarMediator::onPlayRequested});
    _player.reset();
    runtime::release(_view);
}

std::shared_ptr<ObservableSprite> ControlBarMediator::observableSprite() const
{
    return _view;
}

void ControlBarMediator::bind()
{
    BarMediator::bind();
    bindToData(ApplicationContext::WEBCAST_DATA.orNull(), {this, &ControlBarMediator::onWebcastDataBinding});
    bindToData(DataKey<runtime::Value>{ApplicationContext::UI_INFO.name}, {this, &ControlBarMediator::onUIinfoBinding});
    bindToData(ApplicationContext::SUBTITLES_HREF, {this, &ControlBarMediator::onSubtitlesHrefBinding});
}

void ControlBarMediator::addViewEventListeners()
{
    _view->addEventListener(PointerEvent::CLICK, {this, &ControlBarMediator::onClick});
    for (const auto type : REDISPATCHED_EVENTS)
        SimpleEventBus::addRedispatchEventListener(*_view, type);
}

void ControlBarMediator::removeViewEventListeners()
{
    if (!_view)
        return;
    for (const auto type : REDISPATCHED_EVENTS)
        SimpleEventBus::removeRedispatchEventListener(*_view, type);
    _view->removeEventListener(PointerEvent::CLICK, {this, &ControlBarMediator::onClick});
}

void ControlBarMediator::setupView()
{
    // A setter may commit at once and alert the host, which may destroy this mediator.
    const auto bar = _view;
    if (!bar)
        return;

    const auto& options = *uiOptions();
    const bool isFullScreen = displayInfo()->isFullscreen;
    bar->setSubtitlesEnabled(enableSubtitlesOnView());
    bar->setPlayMode(playMode());
    bar->setIsFullScreen(isFullScreen);
    bar->setIncludePopout(options.controls->popout && !isFullScreen);
    bar->setHighlightColour(options.colour);
    bar->setHighlightForeColour(options.foreColour);
    bar->setEmbedEnabled(_embedAllowedByPlaylist && options.embed->enabled);
    bar->setSaffrelPlayIcon(options.controls->saffrelPlay);
    bar->setIncludeChromecast(canShowChromecast());
    bar->setIsCasting(_isCasting);
    bar->setIncludeVolumeControl(options.controls->volumeSlider);
    bar->setPopoutGraphicSrc(options.controls->popoutGraphicSrc);
    bar->setIncludeFullScreen(options.fullscreen->enabled && !options.miniMode->enabled);
    bar->setEnableToolTips(!options.touchMode);
}

void ControlBarMediator::setVisibility()
{
    if (uiOptions()->controls->mode == ControlBarOption::MODE_SEEKBAR)
        return forbidView();
    BarMediator::setVisibility();
}

void ControlBarMediator::enableAccessibility()
{
    if (const auto bar = _view)
        bar->enableAccessibility();
}

void ControlBarMediator::disableAccessibility()
{
    if (const auto bar = _view)
        bar->disableAccessibility();
}

bool ControlBarMediator::playMode() const
{
    return _playerState == State::PLAYING || (_isCurrentlyPlaying && _playerState == State::WAITING);
}

bool ControlBarMediator::enableSubtitlesOnView() const
{
    return uiOptions()->subtitles->enabled && (_mediaInfo->subtitled || _subtitlesOverridden)
        && !_subtitlesFailedToLoad;
}

bool ControlBarMediator::canShowChromecast() const
{
    return _chromecastIsAvailable && uiOptions()->chromecast->enabled && !_isLive && !_isAudio;
}

void ControlBarMediator::onUIOptionsChange()
{
    setupView();
    BarMediator::onUIOptionsChange();
}

void ControlBarMediator::onPlayerStateBinding(const std::string& state)
{
    if (state == State::PLAYING)
        _isCurrentlyPlaying = true;
    else if (state == State::PAUSED || state == State::STOPPED)
        _isCurrentlyPlaying = false;
    BarMediator::onPlayerStateBinding(state);
}

void ControlBarMediator::onPlaylistBinding(const std::shared_ptr<Playlist>& playlist)
{
    if (playlist) {
        const auto programme = playlist->firstProgrammeItem();
        _castItem = programme ? std::make_shared<PlaylistItemInfo>(programme) : nullptr;
        _embedAllowedByPlaylist = playlist->embedRight();
        if (uiOptions()->subtitles->defaultOn)
            _view->setSubtitlesRequested(true);
    }
    BarMediator::onPlaylistBinding(playlist);
}

void ControlBarMediator::onMediaInfoBinding(const std::shared_ptr<MediaInfo>& mediaInfo)
{
    _subtitlesFailedToLoad = false;
    if (mediaInfo->subtitled && _subtitlesRequested)
        _view->dispatchEvent(ControlBarEvent(ControlBarEvent::TOGGLE_SUBTITLES_ON));
    BarMediator::onMediaInfoBinding(mediaInfo);
}

void ControlBarMediator::onCCinfoBinding(const std::shared_ptr<ChromecastInfo>& castInfo)
{
    const auto bar = _view;
    BarMediator::onCCinfoBinding(castInfo);
    if (_isCasting)
        bar->setSubtitlesRequested(castInfo->subtitlesEnabled);
}

void ControlBarMediator::onUIinfoBinding(const runtime::Value& info)
{
    if (info.has("subtitles"))
        _view->setSubtitlesRequested(info["subtitles"].truthy());
}

void ControlBarMediator::onSubtitlesHrefBinding(const runtime::Value& href)
{
    const auto url = href["url"].as<std::string>();
    _subtitlesOverridden = url.starts_with("http:") || url.starts_with("https:");
    setupView();
}

void ControlBarMediator::onSubtitlesLoadFailure()
{
    _subtitlesFailedToLoad = true;
    setupView();
}

void ControlBarMediator::onVolumeChange(const PlayerVolumeEvent& change)
{
    _volume = change.level;
    _isMuted = change.isMuted;
    if (const auto bar = _view)
        bar->updateVolume(_volume, _isMuted);
}

void ControlBarMediator::onWebcastDataBinding(const std::shared_ptr<WebcastData>& webcastData)
{
    _webcastData = webcastData;
    onTimingPropertyChanged();
}

void ControlBarMediator::onTimingPropertyChanged()
{
    _view->setCurrentTime(currentTimeText());
    _view->setEndTime(endTimeText());
    BarMediator::onTimingPropertyChanged();
}

void ControlBarMediator::onReset()
{
    if (!_view)
        return;
    _view->setCurrentTime("");
    _view->setEndTime("");
}

std::string ControlBarMediator::currentTimeText() const
{
    if (!_isLive)
        return TimeUtils::toTimecode(_currentTime);
    return _currentTime > 0 ? clockText(_currentTime) : "";
}

std::string ControlBarMediator::endTimeText() const
{
    if (!_isLive)
        return _streamEnd >= _currentTime ? TimeUtils::toTimecode(_streamEnd) : "";
    const bool isRewindableWebcast = !_isSimulcast && _mediaInfo->liveRewind;
    return isRewindableWebcast && _currentTime > 0 ? clockText(webcastEndTime()) : "";
}

double ControlBarMediator::webcastEndTime() const
{
    if (!_webcastData)
        return runtime::NaN;
    if (!std::isnan(_webcastData->accurateEndTime))
        return _webcastData->accurateEndTime;
    // A webcast that has overrun its schedule has no end to show.
    return _webcastData->scheduledEndTime > _latestSeek ? _webcastData->scheduledEndTime : runtime::NaN;
}

std::string ControlBarMediator::clockText(double time) const
{
    return TimeUtils::toTimecode(time, false, externalProperties() && externalProperties()->isBSTime);
}

void ControlBarMediator::onClick(runtime::Event& click)
{
    const std::map<std::string_view, runtime::Listener> actions{
        {Control::PLAY, {this, &ControlBarMediator::play}},
        {Control::PAUSE, {this, &ControlBarMediator::pause}},
        {Control::SUBTITLES_ON, {this, &ControlBarMediator::turnSubtitlesOn}},
        {Control::SUBTITLES_OFF, {this, &ControlBarMediator::turnSubtitlesOff}},
        {Control::ENTER_FULL_SCREEN, {this, &ControlBarMediator::toggleFullScreen}},
        {Control::EXIT_FULL_SCREEN, {this, &ControlBarMediator::toggleFullScreen}},
        {Control::POPOUT_PLAYER, {this, &ControlBarMediator::popOut}},
        {Control::EMBED, {this, &ControlBarMediator::embed}},
        {Control::CHROMECAST, {this, &ControlBarMediator::startCasting}},
        {Control::STOP_CHROMECAST, {this, &ControlBarMediator::stopCasting}},
    };

    auto* button = dynamic_cast<IconButton*>(click.target());
    if (!button || !_view)
        return;
    if (const auto action = actions.find(button->name()); action != actions.end())
        action->second(click);
    // These hand over to the host, and a finger never leaves them as a mouse would.
    if (dynamic_cast<VantorIconButton*>(button) && uiOptions()->touchMode)
        button->unhighlight();
}

void ControlBarMediator::play()
{
    if (const auto player = _player.lock())
        player->play();
}

void ControlBarMediator::pause()
{
    if (const auto player = _player.lock())
        player->pause();
}

void ControlBarMediator::requestSubtitles(bool requested)
{
    const auto bar = _view;
    _subtitlesRequested = requested;
    bar->dispatchEvent(
        ControlBarEvent(requested ? ControlBarEvent::TOGGLE_SUBTITLES_ON : ControlBarEvent::TOGGLE_SUBTITLES_OFF));
    bar->setSubtitlesRequested(requested);
}

void ControlBarMediator::toggleFullScreen(runtime::Event& click)
{
    click.stopImmediatePropagation();
    SimpleEventBus::dispatchEvent(ControlBarEvent(ControlBarEvent::REQUEST_FULLSCREEN_TOGGLE));
}

void ControlBarMediator::popOut()
{
    const auto player = _player.lock();
    if (!player)
        return;

    const auto request = runtime::Value::record({
        {"volume", player->floatVolume()},
        {"currentTime", runtime::toInt32(_currentTime)},
        {"itemKind", _mediaInfo->kind},
        {"playlist", dataStore().getData(ApplicationContext::PLAYLIST.name)},
    });
    if (player->playlistURL() != PlayerMediator::PLAYLIST_IS_OBJECT)
        request.set("url", player->playlistURL());
    if (const auto options = player->options(); options && !options->sessionID.value_or("").empty())
        request.set("sessionID", options->sessionID);
    ExternalEvent::send(HTML5EventMappings::POPOUT_REQUEST, request);
    pause();
}

void ControlBarMediator::embed()
{
    const auto bar = _view;
    pause();
    bar->dispatchEvent(UIEvent(UIEvent::COMPONENT_INACTIVE, runtime::Bubbles::Yes));
    SimpleEventBus::dispatchEvent(ControlBarEvent(ControlBarEvent::REQUEST_FULLSCREEN_EXIT));
    ExternalEvent::send(HTML5EventMappings::EMBED);
}

void ControlBarMediator::startCasting()
{
    SimpleEventBus::dispatchEvent(ChromeCastEvent(_castItem));
}

void ControlBarMediator::stopCasting()
{
    dataStore().updateObject(
        ApplicationContext::CHROMECAST_INFO, {this, [](ChromecastInfo& castInfo) { castInfo.casting = false; }});
    ExternalEvent::send(HTML5EventMappings::CC_CANCEL);
}

} // namespace player
