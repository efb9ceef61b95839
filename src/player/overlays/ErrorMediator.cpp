/*
 * Decides when the error panel is seen, what it says and what its button does. A critical player
 * error stores its code, is translated into words and goes to the view; an error from the host
 * goes to the view directly. Any state other than the error state takes the panel down again. A
 * click on the button then either asks the host for another page, plays again or reloads the
 * playlist, according to the stored code.
 */
#include "player/overlays/ErrorMediator.h"

#include "playback/errors/ErrorCodes.h"
#include "playback/errors/QuelmError.h"
#include "player/context/PlayerStateConstants.h"
#include "player/facade/PlayerMediator.h"
#include "player/host/ExternalEvent.h"
#include "player/kit/Control.h"
#include "player/overlays/ErrorTranslator.h"
#include "player/overlays/ErrorView.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/Options.h"
#include "player/records/Playlist.h"
#include "player/records/UIOptions.h"

namespace player {

using runtime::PointerEvent;
using runtime::Value;
using State = PlayerStateConstants;

namespace {

/// The player's last load, with the same options. The player owns the callback, and so outlives its call.
runtime::Callback<> reloadAction(PlayerMediator* player)
{
    // The address and the options are captured when the action is built, not when it runs, so the
    // reload repeats the load that was current at the time of the press.
    const auto options = player->options();
    if (player->playlistURL() != PlayerMediator::PLAYLIST_IS_OBJECT)
        return {player, [player, url = player->playlistURL(), options] { player->loadPlaylist(url, options); }};

    // A playlist that was handed over as an object has only a marker in place of its address, so
    // the object itself has to be loaded again.
    const auto playlist = player->playlistObject()["playlist"];
    return {player, [player, playlist, options] { player->loadPlaylistObject(playlist, options); }};
}

} // namespace

ErrorMediator::ErrorMediator(std::shared_ptr<ApplicationContext> context)
    : ComponentMediator(std::move(context))
    , _view(runtime::make<ErrorView>(displayInfo()->width, displayInfo()->height, uiOptions()->colour))
{
}

void ErrorMediator::onCreated()
{
    ComponentMediator::onCreated();
    _view->addEventListener(PointerEvent::CLICK, {this, &ErrorMediator::onClick});
    context().require<PlayerMediator>({ApplicationContext::MEDIA_PLAYER}, {this, &ErrorMediator::onPlayer});
}

void ErrorMediator::start()
{
    ComponentMediator::start();
    setupView();
}

void ErrorMediator::destroy()
{
    ComponentMediator::destroy();
    _hasError = false;
    _view->removeEventListener(PointerEvent::CLICK, {this, &ErrorMediator::onClick});
    _view->destroy();
}

std::shared_ptr<ObservableSprite> ErrorMediator::observableSprite() const
{
    return _view;
}

void ErrorMediator::bind()
{
    ComponentMediator::bind();
    bindToData(ApplicationContext::PLAYER_STATE, {this, &ErrorMediator::onPlayerState});
    bindToData(ApplicationContext::PLAYER_ERROR, {this, &ErrorMediator::onPlayerError});
    bindToData(ApplicationContext::VANTOR_ERROR, {this, &ErrorMediator::onVantorError});
}

void ErrorMediator::onPlayerState(const std::string& state)
{
    _state = state;
    if (state != State::ERROR)
        setHasError(false);
}

void ErrorMediator::onPlayerError(const std::shared_ptr<playback::QuelmError>& error)
{
    // During a recovery attempt even a critical error is dropped, and the stored code stays as it
    // was. This relies on onPlayerState() keeping the state up to date.
    if (error->severity != playback::Severity::CRITICAL || _state == State::ERROR_RECOVERY_ATTEMPT)
        return;
    _code = error->code;
    showError(ErrorTranslator::convertToVantorerror(_code));
}

void ErrorMediator::onClick(const runtime::Event& click)
{
    if (dynamic_cast<const runtime::DisplayObject&>(*click.target()).name() != Control::ERROR_RETRY)
        return;
    // This leaves before the error is cleared, so the panel stays up while the host deals with the
    // request.
    if (_code == PlayerMediator::NOT_EMBEDDABLE)
        return requestAlternatePage();

    setHasError(false);
    if (const auto player = _player.lock())
        retry(player);
}

void ErrorMediator::setupView()
{
    _view->setWidth(displayInfo()->width);
    _view->setHeight(displayInfo()->height);
    _view->setMiniMode(uiOptions()->miniMode->enabled);
    _view->setHighlightColour(uiOptions()->colour);
    // Applying the unchanged flag again looks useless, but the option that enables the dialog may
    // have changed, and the visibility depends on both.
    setHasError(_hasError);
}

void ErrorMediator::showError(const VantorError& error)
{
    setHasError(true);
    _view->init(error.title.value_or(""), error.secondary.value_or(""), error.recovery.value_or(""));
}

void ErrorMediator::setHasError(bool hasError)
{
    // The flag is kept even when the dialog is disabled, so enabling it later brings up an error
    // that still stands.
    _hasError = hasError;
    _view->setVisible(hasError && uiOptions()->errorDialog->enabled);
}

void ErrorMediator::requestAlternatePage() const
{
    // Without a playlist, or with an empty alternate address, no request is sent and the press has
    // no effect.
    const auto playlist = dataStore().getData(ApplicationContext::PLAYLIST);
    if (!playlist || playlist->alternateHref.value_or("").empty())
        return;
    ExternalEvent::send(ExternalEvent::LINK_REQUEST,
        Value::record(
            {{"type", ExternalEvent::LINK_REQUEST_TYPE_PLAYLIST_REDIRECT}, {"url", playlist->alternateHref}}));
}

void ErrorMediator::retry(const std::shared_ptr<PlayerMediator>& player) const
{
    // Only error_3024 with a known playlist address goes on to the reload below; every other case
    // just plays again.
    if (_code != playback::ErrorCodes::error_3024 || player->playlistURL().empty())
        return player->attemptActionAfterError({player.get(), [&player = *player] { player.play(); }});

    // Every connection has failed, so only a fresh media selection can help.
    if (const auto options = player->options(); options && dataStore().hasData(ApplicationContext::CURRENT_TIME))
        options->startTime = dataStore().getData(ApplicationContext::CURRENT_TIME);
    // The start time has to be written before this call, because the reload passes on the player's
    // options. Without options or a known current time, the reload starts wherever the options
    // already say.
    player->attemptActionAfterError(reloadAction(player.get()));
}

} // namespace player
