#include "player/facade/PlayerMediator.h"

#include "playback/errors/ErrorCodes.h"
#include "player/beacons/PexaLogger.h"
#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/facade/Announcer.h"
#include "player/facade/ChromecastPlayer.h"
#include "player/facade/Dorvakplayer.h"
#include "player/facade/ErrorRecovery.h"
#include "player/facade/PlayerStateCalculator.h"
#include "player/facade/TimeHelper.h"
#include "player/facade/VideoFit.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5APICalls.h"
#include "player/host/HTML5EventMappings.h"
#include "player/kit/ObservableSprite.h"
#include "player/loaders/URLUtils.h"
#include "player/records/ChromecastInfo.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/ExternalProperties.h"
#include "player/records/Options.h"
#include "player/records/Playlist.h"
#include "player/records/UIOptions.h"
#include "player/records/UIinfo.h"

#include <cmath>
#include <map>

namespace player {

using core::Utils;
using runtime::Rectangle;
using runtime::Value;
using Context = ApplicationContext;
using State = PlayerStateConstants;

PlayerMediator::PlayerMediator(std::shared_ptr<ApplicationContext> context, std::string_view applicationURL)
    : ComponentMediator(context)
    , _announcer(runtime::make<Announcer>(std::move(context)))
    , _protocol(URLUtils::getHttpsState(applicationURL) ? "https" : "http")
    , _localPlayer(runtime::make<Dorvakplayer>())
    , _castPlayer(runtime::make<ChromecastPlayer>())
    , _player(_localPlayer)
    , _videoBox(runtime::make<ObservableSprite>())
{
}

// The display tree, or a call that is under way, may hold a part for longer than the facade lives.
PlayerMediator::~PlayerMediator()
{
    releaseParts();
}

void PlayerMediator::onCreated()
{
    ComponentMediator::onCreated();
    _recovery = runtime::make<ErrorRecovery>(runtime::Callback<>(this, &PlayerMediator::onRecoveryTimeout));
    // Starting sends "uiinfo", which the host may answer with a load.
    makeCalculator();
    for (const auto& [type, listener] : busListeners())
        SimpleEventBus::addEventListener(type, listener);
}

std::vector<std::pair<std::string_view, runtime::Listener>> PlayerMediator::busListeners()
{
    return {
        {VolumeEvent::CHANGE, {this, &PlayerMediator::onVolumeRequest}},
        {VolumeEvent::MUTE, {this, &PlayerMediator::onVolumeRequest}},
        {VolumeEvent::UNMUTE, {this, &PlayerMediator::onVolumeRequest}},
        {SeekRequestEvent::SEEK, {this, &PlayerMediator::onSeekRequest}},
        {ChromeCastEvent::CAST, {this, &PlayerMediator::onCastRequest}},
        {ExternalEvent::CALL_FROM_PAGE, {this, &PlayerMediator::onHostCall}},
    };
}

void PlayerMediator::makeCalculator()
{
    const auto calculator = runtime::make<PlayerStateCalculator>(_announcer);
    if (destroyed())
        return;
    _calculator = calculator;
    calculator->setMediaPlayer(_player);
    calculator->addEventListener(playback::DorvakBaseMetaDataEvent::META_DATA, {this, &PlayerMediator::onMetaData});
    calculator->addEventListener(PlaylistEvent::PLAYLIST_LOADED, {this, &PlayerMediator::onPlaylistLoaded});
    calculator->addEventListener(PlaylistEvent::PLAYLIST_ENDED, {this, &PlayerMediator::onPlaylistEnded});
    calculator->addEventListener(PlayerStateCalculator::START_REQUESTED, {this, &PlayerMediator::onStartRequested});
    if (externalProperties())
        calculator->setForceGuidance(externalProperties()->forceGuidance.value_or(""));
}

void PlayerMediator::start()
{
    const auto self = runtime::shared(this);
    ComponentMediator::start();
    if (destroyed())
        unbind();
}

void PlayerMediator::bind()
{
    ComponentMediator::bind();
    if (destroyed())
        return;
    bindToData(Context::LOADING_PLUGINS, {this, &PlayerMediator::onLoadingPlugins});
    bindToData(Context::PLAYER_STATE, {this, &PlayerMediator::onPlayerState});
    bindToData(Context::PLAYER_ERROR, {this, &PlayerMediator::onPlayerError});
    bindToData(Context::MEDIA_INFO.orNull(), {this, &PlayerMediator::onMediaInfo});
    bindToData(Context::PAUSE_TIMES, {this, &PlayerMediator::onPauseTimes});
    bindToData(Context::WEBCAST_DATA.orNull(), {this, &PlayerMediator::onWebcastData});
    bindToData(Context::AUTO_PLAY, {this, &PlayerMediator::onAutoPlay});
    bindToData(Context::CHROMECAST_INFO, {this, &PlayerMediator::onCastInfo});
}

void PlayerMediator::destroy()
{
    ComponentMediator::destroy();
    for (const auto& [type, listener] : busListeners())
        SimpleEventBus::removeEventListener(type, listener);
    releaseParts();
}

void PlayerMediator::releaseParts()
{
    _announcer->close();
    _recovery->end();
    _calculator->destroy();
    _player = nullptr;
    runtime::release(_localPlayer);
    runtime::release(_castPlayer);
    _videoBox->destroy();
}

void PlayerMediator::setMediaPlayer(std::shared_ptr<IVantorplayer> player)
{
    if (destroyed())
        return;
    const auto self = runtime::shared(this);
    _calculator->destroy();
    if (player != _localPlayer)
        runtime::release(_localPlayer);
    _player = _localPlayer = std::move(player);
    makeCalculator();
}

void PlayerMediator::setChromecastPlayer(std::shared_ptr<ChromecastPlayer> player)
{
    if (destroyed() || player == _castPlayer)
        return;
    const auto self = runtime::shared(this);
    const auto previous = std::exchange(_castPlayer, std::move(player));
    previous->destroy();
    if (_player == previous)
        startCasting();
}

bool PlayerMediator::isInState(std::string_view state) const
{
    return _calculator->playerState() == state;
}

void PlayerMediator::onHostCall(const ExternalEvent& call)
{
    using Self = PlayerMediator;
    static const std::map<std::string_view, void (*)(Self&, const Value&)> ACTIONS{
        {HTML5APICalls::PLAY, [](Self& self, const Value&) { self.play(); }},
        {HTML5APICalls::STOP, [](Self& self, const Value&) { self.stop(); }},
        {HTML5APICalls::PAUSE, [](Self& self, const Value&) { self.pause(); }},
        {HTML5APICalls::DESTROY, [](Self& self, const Value&) { self.destroy(); }},
        {HTML5APICalls::SET_PLAY_OPTIONS, [](Self& self, const Value& payload) { self.loadFromPayload(payload); }},
        {HTML5APICalls::SET_PLAYLIST_OBJECT, [](Self& self, const Value& payload) { self.loadObject(payload); }},
        {HTML5APICalls::MUTED, [](Self& self, const Value& muted) { self.setMute(Utils::toBoolean(muted)); }},
        {HTML5APICalls::VOLUME,
            [](Self& self, const Value& volume) { self.setFloatVolume(volume.truthy() ? volume.toNumber() : 0); }},
        {HTML5APICalls::CURRENT_TIME,
            [](Self& self, const Value& time) {
                self.seekTo(time.truthy() || time.isNumber() ? time.toNumber() : runtime::NaN);
            }},
        {HTML5APICalls::CONVIVA_ORDWYN_STORE,
            [](Self& self, const Value& labels) { self.player()->convivaCustomLabels(labels); }},
        {HTML5APICalls::CAST_ITEM,
            [](Self& self, const Value& item) {
                self.cast(item.truthy() ? std::make_shared<PlaylistItemInfo>(item) : nullptr);
            }},
    };
    // A bus listener ahead of this one may have destroyed the facade.
    if (const auto found = ACTIONS.find(call.externalType); found != ACTIONS.end() && !destroyed())
        found->second(*this, call.payload);
}

std::shared_ptr<runtime::DisplayObject> PlayerMediator::displayObject() const
{
    return destroyed() ? nullptr : _player->displayObject();
}

double PlayerMediator::floatVolume() const
{
    return destroyed() ? 0 : _player->floatVolume();
}

void PlayerMediator::setFloatVolume(double volume)
{
    if (!destroyed())
        player()->setFloatVolume(volume);
}

bool PlayerMediator::mute() const
{
    return !destroyed() && _player->mute();
}

void PlayerMediator::setMute(bool mute)
{
    if (!destroyed())
        player()->setMute(mute);
}

void PlayerMediator::onVolumeRequest(const VolumeEvent& request)
{
    if (request.type() == VolumeEvent::CHANGE)
        setFloatVolume(request.level);
    else
        setMute(request.type() == VolumeEvent::MUTE);
}

void PlayerMediator::play(double startTime)
{
    if (destroyed())
        return;
    const auto self = runtime::shared(this);
    if (std::exchange(_castFinished, false) && std::isnan(startTime))
        startTime = 0;
    if (!dataStore().getData(Context::PLAYLIST) || !passesGates())
        return;
    if (isInState(State::WAITING))
        _calculator->setActionAfterWaiting(PlayerStateCalculator::AfterWaiting::Play);
    else
        calculator()->playAndSet(startTime);
}

void PlayerMediator::playFromCta()
{
    const auto self = runtime::shared(this);
    _announcer->send(HTML5EventMappings::USER_PLAY);
    play(_options ? _options->startTime : runtime::NaN);
}

void PlayerMediator::pause()
{
    if (destroyed())
        return;
    // Such media is stopped instead, and its next stream may have another shape.
    if (!_calculator->timeHelper().mediaInfo()->canPause())
        _videoRatio = runtime::NaN;
    calculator()->pause();
}

void PlayerMediator::toggle()
{
    if (!destroyed())
        calculator()->toggle();
}

void PlayerMediator::seekTo(double time)
{
    if (!destroyed())
        calculator()->seekTo(time);
}

void PlayerMediator::onSeekRequest(const SeekRequestEvent& request)
{
    seekTo(request.seekTime);
}

void PlayerMediator::snapToLive()
{
    if (!destroyed())
        player()->snapToLive();
}

void PlayerMediator::stop()
{
    const auto self = runtime::shared(this);
    if (_announcer->callOut([&] { setAutoplay(false); }))
        calculator()->stop();
}

void PlayerMediator::setAutoplay(bool autoplay)
{
    const auto self = runtime::shared(this);
    if (std::exchange(_autoplay, autoplay) != autoplay)
        _announcer->store(Context::AUTO_PLAY, autoplay);
}

void PlayerMediator::onAutoPlay(bool autoplay)
{
    _autoplay = autoplay;
}

void PlayerMediator::onLoadingPlugins(bool loading)
{
    calculator()->setLoadingPlugins(loading && externalProperties() && externalProperties()->waitOnPluginLoad);
}

void PlayerMediator::onExternalPropertiesChange()
{
    onLoadingPlugins(_calculator->loadingPlugins());
}

void PlayerMediator::onMediaInfo(const std::shared_ptr<MediaInfo>& info)
{
    _calculator->timeHelper().setMediaInfo(info);
}

void PlayerMediator::onWebcastData(const std::shared_ptr<WebcastData>& data)
{
    _calculator->timeHelper().setWebcastData(data);
}

void PlayerMediator::onPauseTimes(const std::shared_ptr<runtime::List>& times)
{
    _calculator->setPauseTimes(times);
}

void PlayerMediator::onPlayerState()
{
    // Not the binding's own value, which is stale when an earlier binding has written another state.
    const auto state = dataStore().getData(Context::PLAYER_STATE);
    if (state != State::ERROR_RECOVERY_ATTEMPT)
        _recovery->end();
    calculator()->setPlayerState(state);
}

void PlayerMediator::onPlayerError(const std::shared_ptr<playback::QuelmError>& error)
{
    _videoRatio = runtime::NaN;
    if (isInState(State::ERROR_RECOVERY_ATTEMPT))
        _recovery->retryLater();

    // Low bandwidth comes again and again, and is only shown to the viewer.
    if (error->code == playback::ErrorCodes::error_2004)
        return;
    PexaLogger::logError(error->code, error->description, error->detail);
    _announcer->send(HTML5EventMappings::ERROR, error);
}

void PlayerMediator::attemptActionAfterError(const runtime::Callback<>& action)
{
    const auto self = runtime::shared(this);
    if (!destroyed() && calculator()->setPlayerState(State::ERROR_RECOVERY_ATTEMPT))
        _recovery->attempt(action);
}

void PlayerMediator::setErrorRecoveryTimeout(runtime::Milliseconds timeout)
{
    _recovery->setTimeout(timeout);
}

void PlayerMediator::onRecoveryTimeout()
{
    calculator()->setPlayerState(State::ERROR);
}

Rectangle PlayerMediator::getSize(double width, double height, double ratio, bool forceUsePassedInRatio) const
{
    if (VideoFit::isUsable(_videoRatio) && !forceUsePassedInRatio)
        ratio = _videoRatio;
    if (uiOptions()->displayCover)
        return VideoFit::cover(width, height, ratio);
    return VideoFit::contain(width, height, ratio, displayInfo()->isFullscreen ? 0 : MAX_ALLOWABLE_SCALE_FACTOR);
}

void PlayerMediator::onResize()
{
    if (!destroyed())
        tellHostOfSize(setMediaPlayerSize());
}

void PlayerMediator::onMetaData(const playback::DorvakBaseMetaDataEvent& metaData)
{
    if (VideoFit::isUsable(_videoRatio))
        return;
    _videoRatio = metaData.data()->width / metaData.data()->height;
    const auto video = setMediaPlayerSize();
    if (std::exchange(_awaitingFirstMetaData, false))
        tellHostOfSize(video);
}

Rectangle PlayerMediator::setMediaPlayerSize()
{
    const auto video = getSize(displayInfo()->mediaWidth, displayInfo()->mediaHeight, _videoRatio);
    // Sizing can switch the bitrate and commit views, and so reach the host: hence the copy.
    const auto active = _player;
    for (const auto& object : std::initializer_list<std::shared_ptr<IVantorplayer>>{_localPlayer, _castPlayer}) {
        object->setSize(runtime::toInt32(video.width), runtime::toInt32(video.height));
        object->setPosition(video.x, video.y);
    }
    _videoBox->setVisible(active->visible());
    _videoBox->setX(active->x());
    _videoBox->setY(active->y());
    _videoBox->setHeight(active->height());
    _videoBox->setWidth(active->width());
    return video;
}

void PlayerMediator::tellHostOfSize(const Rectangle& video)
{
    const auto describeVideo = [video](runtime::Record& layout) {
        layout.set("videoX", video.x);
        layout.set("videoY", video.y);
        layout.set("videoWidth", video.width);
        layout.set("videoHeight", video.height);
    };
    const auto key = Context::UI_INFO.name;
    // A host that draws its own controls has stored a plain record of their layout.
    if (const auto plain = dataStore().getData(key).asRecord<runtime::LooseRecord>()) {
        describeVideo(*plain);
        _announcer->store(DataKey<Value>{key}, plain, Announcer::Force::Yes);
    } else {
        _announcer->update(Context::UI_INFO, describeVideo);
    }
    _announcer->send(HTML5EventMappings::UI_INFO, dataStore().getData(key));
}

} // namespace player
