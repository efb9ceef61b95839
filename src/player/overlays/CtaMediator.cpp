/*
 * Keeps the large play button in step with the player's data and passes its clicks to the player.
 * Handlers store what they receive and end in `setupView`, which pushes geometry, colours and
 * title to the view and settles visibility last. The icon has its own path: it is chosen again
 * only when the audio or the saffrel flag changes. Visibility follows from the player state,
 * together with the options, fullscreen and whether the media can pause.
 */
#include "player/overlays/CtaMediator.h"

#include "playback/controllers/StreamMetaData.h"
#include "player/context/PlayerStateConstants.h"
#include "player/facade/PlayerMediator.h"
#include "player/kit/IconsUtil.h"
#include "player/overlays/CtaView.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/MediaInfo.h"
#include "player/records/Playlist.h"
#include "player/records/UIOptions.h"

#include <cmath>

namespace player {

using runtime::PointerEvent;
using State = PlayerStateConstants;

CtaMediator::CtaMediator(std::shared_ptr<ApplicationContext> context)
    : ComponentMediator(std::move(context))
    , _view(runtime::make<CtaView>())
    , _mediaInfo(std::make_shared<MediaInfo>())
{
}

void CtaMediator::onCreated()
{
    ComponentMediator::onCreated();
    _view->addEventListener(PointerEvent::CLICK, {this, &CtaMediator::onClick});
}

void CtaMediator::start()
{
    ComponentMediator::start();
    context().require<PlayerMediator>({ApplicationContext::MEDIA_PLAYER}, {this, &CtaMediator::onPlayer});
    // The handlers choose an icon only when a flag changes, and both flags begin as false. Without
    // this call, a player that keeps both false would never get its icon.
    chooseIcon();
}

void CtaMediator::destroy()
{
    ComponentMediator::destroy();
    _view->removeEventListener(PointerEvent::CLICK, {this, &CtaMediator::onClick});
    _view->destroy();
}

std::shared_ptr<ObservableSprite> CtaMediator::observableSprite() const
{
    return _view;
}

std::shared_ptr<runtime::DisplayObject> CtaMediator::icon() const
{
    return _view->icon();
}

void CtaMediator::bind()
{
    ComponentMediator::bind();
    // The playlist and the stream metadata may be null, and their handlers treat that differently:
    // a null playlist is ignored, while null metadata counts as a missing video height.
    bindToData(ApplicationContext::PLAYLIST.orNull(), {this, &CtaMediator::onPlaylist});
    bindToData(ApplicationContext::MEDIA_INFO, {this, &CtaMediator::onMediaInfo});
    bindToData(ApplicationContext::STREAM_META_DATA.orNull(), {this, &CtaMediator::onStreamMetaData});
    bindToData(ApplicationContext::PLAYER_STATE, {this, &CtaMediator::onPlayerState});
}

void CtaMediator::onUIOptionsChange()
{
    if (const bool saffrel = uiOptions()->cta->saffrel; std::exchange(_saffrel, saffrel) != saffrel)
        chooseIcon();
    setupView();
}

void CtaMediator::onPlaylist(const std::shared_ptr<Playlist>& playlist)
{
    if (!playlist)
        return;
    // A new playlist drops the verdict on the previous stream. `_audio` and the icon stay as they
    // are until media info or metadata arrives next.
    _missingVideoHeight = false;
    _title = playlist->title;
    setupView();
}

void CtaMediator::onMediaInfo(const std::shared_ptr<MediaInfo>& mediaInfo)
{
    _mediaInfo = mediaInfo;
    // Either sign of audio is enough: a stream without a video height, or media info that says so.
    if (const bool audio = _missingVideoHeight || _mediaInfo->audio(); std::exchange(_audio, audio) != audio)
        chooseIcon();
    setupView();
}

void CtaMediator::onStreamMetaData(const std::shared_ptr<playback::StreamMetaData>& metaData)
{
    // A height of 720 gives false. NaN, or no metadata at all, gives true and so leads to the
    // audio icon.
    _missingVideoHeight = !metaData || std::isnan(metaData->height);
    // Runs the stored media info through its handler again, so that the new flag reaches the icon
    // and the view.
    onMediaInfo(_mediaInfo);
}

void CtaMediator::onPlayerState(const std::string& state)
{
    _state = state;
    setupView();
}

void CtaMediator::onClick()
{
    // A click does nothing before the player has arrived or after it is gone.
    if (const auto player = _player.lock())
        player->playFromCta();
}

void CtaMediator::chooseIcon()
{
    _view->setIcon(IconsUtil::getCTA(_saffrel, _audio));
}

void CtaMediator::setupView()
{
    _view->setButtonSize(CtaView::buttonSizeFor(uiOptions()->miniMode->enabled));
    _view->setX(displayInfo()->x);
    _view->setY(displayInfo()->y);
    _view->setWidth(displayInfo()->width);
    _view->setHeight(displayInfo()->height);
    _view->setHighlightColour(uiOptions()->colour);
    _view->setHighlightForeColour(uiOptions()->foreColour);
    _view->setTitle(_title);
    setVisibility();
}

void CtaMediator::setVisibility()
{
    // The enabled option outranks every state.
    const auto& options = *uiOptions();
    if (!options.cta->enabled)
        return _view->setVisible(false);

    if (_state == State::READY || _state == State::FULLY_STOPPED) {
        // Hiding first makes the view show anew, which brings it back into the tab ring after a guidance block.
        _view->setVisible(false);
        // `READY` always shows the button. After a full stop it shows only if the controls are not
        // offered at the end of the media and the display is not fullscreen.
        _view->setVisible(
            _state == State::READY || (!options.controls->availableOnMediaEnded && !displayInfo()->isFullscreen));
    } else if (_state == State::BLOCKED_BY_GUIDANCE) {
        // The button stays in sight but is taken out of accessible use. Showing it can register it
        // again, so the deregistration has to come after.
        _view->setVisible(true);
        _view->unhighlight();
        _view->deregisterAccessibleComponent();
    } else {
        // Paused media that can pause needs no large button. In every state not named above, the
        // button is hidden.
        _view->setVisible(_state == State::PAUSED && !_mediaInfo->canPause());
    }
}

} // namespace player
