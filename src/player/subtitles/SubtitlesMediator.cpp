/*
 * Connects the application's data and events to the subtitle model and view. Changes of switch,
 * document address, time, player state and layout arrive through bound handlers; they end in
 * `setSwitch`, `onDocumentChange`, the model's `updateTime` or `placeSubtitles`. A document is
 * fetched when the switch is on and an address is known, at most once until the address is set
 * again, and its parsed result goes to the model that the view was built on. Setting subtitles or
 * flipping the switch leaves none current, so both are followed by a catch-up for the paused
 * state.
 */
#include "player/subtitles/SubtitlesMediator.h"

#include "playback/errors/QuelmError.h"
#include "player/context/PlayerEvents.h"
#include "player/context/PlayerStateConstants.h"
#include "player/context/SimpleEventBus.h"
#include "player/facade/PlayerMediator.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5EventMappings.h"
#include "player/kit/DPIcalculator.h"
#include "player/loaders/XMLLoader.h"
#include "player/records/ChromecastInfo.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/ExternalProperties.h"
#include "player/records/MediaInfo.h"
#include "player/records/Playlist.h"
#include "player/records/UIOptions.h"
#include "player/subtitles/SubtitlesModel.h"
#include "player/subtitles/SubtitlesParser.h"
#include "player/subtitles/SubtitlesView.h"

#include <algorithm>
#include <cmath>

namespace player {

using runtime::Event;
using runtime::make;
using runtime::Value;
using State = PlayerStateConstants;

namespace {

/// The host's list of lines, in pixels from the top, that the text has to stay above.
constexpr DataKey<Value> SUBTITLES_Y_OFFSET{"Vantor.subtitlesYOffset"};
/// The host can put a plain record in the place of the `UIinfo`.
constexpr DataKey<Value> LOOSE_UI_INFO{ApplicationContext::UI_INFO.name};
constexpr std::int32_t SUBTITLES_FAILED = 7500;

constexpr std::array STATES_WITHOUT_SUBTITLES{State::UNINITIALISED, State::INITIALISING, State::READY,
    State::LOADING_PLAYLIST, State::BLOCKED_BY_GUIDANCE, State::FULLY_STOPPED, State::STOPPED, State::ERROR,
    State::BLOCKED_BY_CASTING};

std::shared_ptr<const Subtitles> failureLine()
{
    // It runs from 0 to 1,000,000 seconds, so it is current at whatever time playback has reached,
    // and its positive duration lets the model show it. The timer in `onFailure` is what ends it.
    return std::make_shared<const Subtitles>(
        Subtitles{.subtitleObjects = {{.id = 1, .endTime = 1'000'000, .text = "Error Loading Subtitles"}}});
}

} // namespace

// The view and the loader's listeners are built from the members, not from the parameters, which
// have been moved from by then. This relies on `_loader` and `_model` being declared before them
// in the class.
SubtitlesMediator::SubtitlesMediator(std::shared_ptr<ApplicationContext> context, std::shared_ptr<XMLLoader> loader,
    std::shared_ptr<SubtitlesModel> model)
    : ComponentMediator(std::move(context))
    , _loader(loader ? std::move(loader) : make<XMLLoader>())
    , _model(model ? std::move(model) : make<SubtitlesModel>())
    , _view(make<SubtitlesView>(_model, displayInfo()->width, displayInfo()->height, displayInfo()->height))
    , _loaderListeners(_loader)
{
}

void SubtitlesMediator::start()
{
    ComponentMediator::start();
    // Until the controls or the player arrive, `placeSubtitles` does without them and falls back
    // on the height of the display.
    context().require<IComponent>({ApplicationContext::CONTROL_BAR}, {this, &SubtitlesMediator::onControls});
    context().require<PlayerMediator>({ApplicationContext::MEDIA_PLAYER}, {this, &SubtitlesMediator::onPlayer});

    SimpleEventBus::addEventListener(ControlBarEvent::TOGGLE_SUBTITLES_ON, {this, &SubtitlesMediator::onToggleOn});
    SimpleEventBus::addEventListener(ControlBarEvent::TOGGLE_SUBTITLES_OFF, {this, &SubtitlesMediator::onToggleOff});
    SimpleEventBus::addRedispatchEventListener(*this, SUBTITLES_LOAD_SUCCESS);
    SimpleEventBus::addRedispatchEventListener(*this, SUBTITLES_LOAD_FAILURE);
}

void SubtitlesMediator::destroy()
{
    ComponentMediator::destroy();
    SimpleEventBus::removeEventListener(ControlBarEvent::TOGGLE_SUBTITLES_ON, {this, &SubtitlesMediator::onToggleOn});
    SimpleEventBus::removeEventListener(ControlBarEvent::TOGGLE_SUBTITLES_OFF, {this, &SubtitlesMediator::onToggleOff});
    SimpleEventBus::removeRedispatchEventListener(*this, SUBTITLES_LOAD_SUCCESS);
    SimpleEventBus::removeRedispatchEventListener(*this, SUBTITLES_LOAD_FAILURE);

    _controlsListeners.removeAllListeners();
    _view->destroy();
    // Drops the listeners before it stops the loader, so a fetch cut short here does not start the
    // failure line and its timer.
    cancelFetch();
    _failureLineTimer.cancel();
}

std::shared_ptr<ObservableSprite> SubtitlesMediator::observableSprite() const
{
    return _view;
}

void SubtitlesMediator::bind()
{
    ComponentMediator::bind();
    bindToData(ApplicationContext::PLAYER_STATE, {this, &SubtitlesMediator::onPlayerState});
    bindToData(ApplicationContext::PLAYLIST_ITEM_INFO.orNull(), {this, &SubtitlesMediator::onItemInfo});
    bindToData(ApplicationContext::CURRENT_TIME, {this, &SubtitlesMediator::onCurrentTime});
    bindToData(ApplicationContext::PLAYLIST.orNull(), {this, &SubtitlesMediator::clearSubtitles});
    bindToData(ApplicationContext::CHROMECAST_INFO, {this, &SubtitlesMediator::onChromecastInfo});
    // Bound as a loose value, so that a plain record from the host is accepted as well as a
    // `UIinfo`.
    bindToData(LOOSE_UI_INFO, {this, &SubtitlesMediator::onUIinfo});
    bindToData(ApplicationContext::SUBTITLES_HREF, {this, &SubtitlesMediator::onSubtitlesHref});
    bindToData(SUBTITLES_Y_OFFSET, {this, &SubtitlesMediator::onSubtitlesYOffset});
}

void SubtitlesMediator::onResize()
{
    const bool forced = externalProperties() && externalProperties()->forceFullScreen;
    _view->setWidth(displayInfo()->width);
    _view->setHeight(displayInfo()->height);
    // Full screen that the external properties force is not passed on to the view as full screen.
    _view->setIsFullScreen(displayInfo()->isFullscreen && !forced);
}

void SubtitlesMediator::onUIOptionsChange()
{
    const auto options = uiOptions()->subtitles;
    // NaN means that no contrast was given, and the view keeps the one it has.
    if (!std::isnan(options->contrast))
        _view->setContrast(options->contrast);
    placeSubtitles();
    // This only ever switches on: a false `defaultOn` leaves a switch that the viewer has turned
    // on as it is.
    if (options->defaultOn)
        setSwitch(true);
}

void SubtitlesMediator::onControls(const std::shared_ptr<IComponent>& controls)
{
    _controls = controls->observableSprite();
    _controlsListeners = core::EventHandler(_controls);
    for (const auto type : {VisibilityEvent::SHOW, VisibilityEvent::HIDE, MoveEvent::MOVE})
        _controlsListeners.add(type, {this, &SubtitlesMediator::placeSubtitles});
}

void SubtitlesMediator::onPlayer(const std::shared_ptr<PlayerMediator>& player)
{
    _player = player;
    placeSubtitles();
}

void SubtitlesMediator::onPlayerState(const std::string& state)
{
    // Kept so that `onChromecastInfo` can run this again when casting starts or ends without a
    // change of state, and so that `catchUpWhilePaused` can tell a pause.
    _state = state;
    _view->setCanShow(!_casting && std::ranges::count(STATES_WITHOUT_SUBTITLES, state) == 0);
}

void SubtitlesMediator::onItemInfo(const std::shared_ptr<PlaylistItemInfo>& item)
{
    _itemUrl = item ? item->captionsUrl.value_or("") : "";
    onDocumentChange();
}

void SubtitlesMediator::onCurrentTime(double time)
{
    _model->updateTime(time);
}

void SubtitlesMediator::onChromecastInfo(const std::shared_ptr<ChromecastInfo>& cast)
{
    // Stores the new value before the comparison takes effect, because `onPlayerState` reads
    // `_casting`. While casting lasts, the switch then follows the cast info.
    if (std::exchange(_casting, cast->casting) != cast->casting)
        onPlayerState(_state);
    if (_casting)
        setSwitch(cast->subtitlesEnabled);
}

void SubtitlesMediator::onUIinfo(const Value& info)
{
    if (info.has("subtitles"))
        setSwitch(info["subtitles"].truthy());
}

void SubtitlesMediator::onSubtitlesHref(const Value& href)
{
    const auto url = href["url"].as<std::string>();
    // Any other address, a relative one included, becomes empty, and `documentUrl` then falls back
    // to the item's own captions.
    _overrideUrl = url.starts_with("http:") || url.starts_with("https:") ? url : "";
    onDocumentChange();
}

void SubtitlesMediator::onSubtitlesYOffset(const Value& limits)
{
    // `fmin` passes over NaN, so starting from NaN gives the smallest number in the list: 600 and
    // 540 give 540. An empty list, or a value that is no list, leaves NaN, which sets no limit.
    _hostLimit = runtime::NaN;
    if (const auto list = limits.asList()) {
        for (const auto& limit : *list)
            _hostLimit = std::fmin(_hostLimit, limit.toNumber());
    }
    placeSubtitles();
}

void SubtitlesMediator::onToggleOff()
{
    setSwitch(false);
    // Else the next change of any look option would switch them on again.
    dataStore().updateObject(
        ApplicationContext::UI_OPTIONS, {this, [](UIOptions& options) { options.subtitles->defaultOn = false; }});
}

void SubtitlesMediator::setSwitch(bool on)
{
    // Also ends the round trip through the UI info: the value written below, if it comes back to
    // `onUIinfo`, equals the switch and stops here.
    if (on == _model->turnedOn())
        return;
    // Goes before the switch, so that lines left from an earlier document are cleared before the
    // model can show them.
    if (on)
        load();
    _model->setTurnedOn(on);
    catchUpWhilePaused();

    if (const auto info = dataStore().getData(LOOSE_UI_INFO); info.isRecord()) {
        info.set("subtitles", on);
        dataStore().setData(LOOSE_UI_INFO, info, true);
        ExternalEvent::send(HTML5EventMappings::UI_INFO, info);
    }
}

/// No time update comes during a pause to bring up the subtitle.
void SubtitlesMediator::catchUpWhilePaused()
{
    if (_state == State::PAUSED)
        _model->updateTime(dataStore().getData(ApplicationContext::CURRENT_TIME));
}

void SubtitlesMediator::onDocumentChange()
{
    cancelFetch();
    _triedToLoad = false;
    // `load` returns early without an address and would leave the old lines in place. With a new
    // address and the switch off, they stay in the model unseen until `load` clears them.
    if (documentUrl().empty() && _model->subtitles())
        clearSubtitles();
    if (_model->turnedOn()) {
        _failureLineTimer.cancel();
        load();
    }
}

void SubtitlesMediator::load()
{
    // The flag stays set after a failure too, so switching off and on does not fetch again; only
    // `onDocumentChange` resets it. That method also removes the listeners, so the ones added
    // below are never doubled.
    if (_triedToLoad || documentUrl().empty())
        return;
    clearSubtitles();
    _triedToLoad = true;
    _loaderListeners.add(XMLLoader::SUCCESS, {this, &SubtitlesMediator::onLoaded});
    _loaderListeners.add(XMLLoader::FAILURE, {this, &SubtitlesMediator::onFailure});
    _loader->load(documentUrl());
}

/// The loader calls this a failure, so it goes unheard.
void SubtitlesMediator::cancelFetch()
{
    _loaderListeners.removeAllListeners();
    _loader->destroy();
}

void SubtitlesMediator::onLoaded()
{
    const auto subtitles = SubtitlesParser::parse(*_loader->xml());
    if (!subtitles)
        return onFailure();

    // A failure line's timer can still be running if the document changed while the switch was off
    // and it was turned on again within five seconds. Left alone, it would clear the subtitles set
    // here.
    _failureLineTimer.cancel();
    _model->setSubtitles(subtitles);
    catchUpWhilePaused();
    dispatchEvent(Event(SUBTITLES_LOAD_SUCCESS));
}

void SubtitlesMediator::onFailure()
{
    _failureLineTimer.start(FAILURE_LINE_TIME, {this, &SubtitlesMediator::clearSubtitles});
    _model->setSubtitles(failureLine());
    catchUpWhilePaused();

    const auto error = std::make_shared<playback::QuelmError>();
    error->code = SUBTITLES_FAILED;
    dataStore().setData(ApplicationContext::PLAYER_ERROR, error, true);
    dispatchEvent(Event(SUBTITLES_LOAD_FAILURE));
}

void SubtitlesMediator::clearSubtitles()
{
    _model->setSubtitles(nullptr);
}

void SubtitlesMediator::placeSubtitles()
{
    const auto& display = *displayInfo();
    std::optional<runtime::Rectangle> video;
    if (const auto player = _player.lock())
        video = player->getSize(display.width, display.height);

    // The line is the topmost of the picture's bottom, the visible controls and the host's limits;
    // NaN limits drop out. With a bottom at 720, controls at 660 and no limits it is 660, and a
    // gap of 10 gives 650.
    double line = video ? video->bottom() : display.height;
    if (const auto controls = _controls.lock(); controls && controls->visible())
        line = std::fmin(line, controls->y());
    line = std::fmin(line, std::fmin(uiOptions()->subtitles->yOffset, _hostLimit));

    const double gap = DPIcalculator::adjustForDPI(CONTROL_BAR_BUFFER);
    // A line at or above the top edge leaves no room over it, so the text is placed from the top
    // of the picture instead.
    if (line <= 0 && video)
        _view->setYoffset(video->y + gap, SubtitlesView::FROM_TOP);
    else
        _view->setYoffset(line - gap, SubtitlesView::FROM_BOTTOM);
}

} // namespace player
