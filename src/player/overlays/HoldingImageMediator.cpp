/*
 * Decides which poster is shown, when, where and with what effect, and puts the casting slate on
 * it. Data from the context updates a few fields, and setupView() then works out position,
 * clipping, visibility and image address from them again. Two image views take turns: an effect
 * swaps them, so that the new picture moves or appears while the old one is still there. When the
 * latest effect ends, the front view is raised and the back one is restored to its normal look.
 * The player supplies the box for the image, so nothing is positioned before it is known.
 */
#include "player/overlays/HoldingImageMediator.h"

#include "playback/controllers/StreamMetaData.h"
#include "player/context/PlayerEvents.h"
#include "player/context/PlayerStateConstants.h"
#include "player/facade/PlayerMediator.h"
#include "player/kit/Control.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/Tween.h"
#include "player/kit/UXConstants.h"
#include "player/overlays/ChromecastSlate.h"
#include "player/overlays/HoldingImage.h"
#include "player/records/ChromecastInfo.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/MediaInfo.h"
#include "player/records/Playlist.h"
#include "player/records/PosterEffectData.h"
#include "player/records/UIOptions.h"
#include "player/texts/Copy.h"
#include "runtime/base/Text.h"

#include <cmath>

namespace player {

using runtime::make;
using runtime::PixelSize;
using runtime::PointerEvent;
using runtime::Rectangle;
using runtime::Value;
using State = PlayerStateConstants;

namespace {

/// The sizes that the image service makes, smallest first.
constexpr std::array<PixelSize, 17> RECIPES{
    {{192, 108}, {320, 180}, {384, 216}, {432, 243}, {480, 270}, {512, 288}, {608, 342}, {640, 360}, {688, 387},
        {720, 405}, {768, 432}, {800, 450}, {832, 468}, {976, 549}, {1024, 576}, {1376, 774}, {1920, 1080}}};
/// A display that is only just narrower than an image still takes it.
constexpr double RECIPE_TOLERANCE = 0.98;
constexpr double DEFAULT_RATIO = 16.0 / 9;

// While the cast plays or is paused, the icon shows what a press will do, not the present state: a
// paused cast gets the play icon.
int slateIconFor(const OptionalText& castState)
{
    if (castState == ChromecastInfo::ATTEMPTING_CAST)
        return ChromecastSlate::ICON_CC;
    if (castState == ChromecastInfo::PLAYING)
        return ChromecastSlate::ICON_PAUSE;
    return castState == ChromecastInfo::PAUSED ? ChromecastSlate::ICON_PLAY : ChromecastSlate::ICON_NONE;
}

void showSlate(HoldingImage& view, const ChromecastInfo& cast)
{
    const auto device = cast.id.value_or("").empty() ? "" : " " + *cast.id;
    if (cast.casting)
        view.showChromecastSlate(true, Copy::ccCastingTo(), device);
    else if (cast.lastStateUpdate == ChromecastInfo::CONNECTING)
        view.showChromecastSlate(true, Copy::ccConnectingTo(), device);
    else if (cast.lastStateUpdate == ChromecastInfo::ATTEMPTING_CAST)
        view.showChromecastSlate(true, Copy::ccSelectDevice());
    else
        view.showChromecastSlate(false);

    view.setCCiconVisibility(slateIconFor(cast.lastStateUpdate));
    // The slate takes presses only during a cast. At other times they pass through the poster to
    // whatever lies beneath.
    view.setTakesPointer(cast.casting);
    view.setChildrenTakePointer(cast.casting);
}

void undoEffects(HoldingImage& view)
{
    // The tweens go first, since one that still runs would overwrite the values set below.
    Tween::removeTweens(view);
    view.setAlpha(1);
    view.setScaleX(1);
    view.setScaleY(1);
}

} // namespace

std::string HoldingImageMediator::doChef(std::string_view url, int displayWidth)
{
    // A display too narrow for every recipe keeps this smallest one.
    auto size = RECIPES.front();
    for (const auto& recipe : RECIPES) {
        // The widths rise, so the last match is the largest fit. A display of 630 gives 630 / 640
        // = 0.984 and takes 640x360; one of 620 gives 0.969 and stays with 608x342. The cast
        // matters, as whole-number division would give 0 for both.
        if (static_cast<double>(displayWidth) / recipe.width > RECIPE_TOLERANCE)
            size = recipe;
    }
    const auto text = std::to_string(size.width) + "x" + std::to_string(size.height);
    return runtime::replaceFirst(runtime::replaceFirst(url, "{recipe}", text), "$recipe", text);
}

HoldingImageMediator::HoldingImageMediator(std::shared_ptr<ApplicationContext> context)
    : ComponentMediator(std::move(context))
    , _container(make<ObservableSprite>())
    , _mask(make<runtime::Shape>())
    , _front(make<HoldingImage>())
    , _back(make<HoldingImage>())
    , _mediaInfo(std::make_shared<MediaInfo>())
{
}

void HoldingImageMediator::onCreated()
{
    ComponentMediator::onCreated();
    // This concerns the container itself; the views inside still take a press when showSlate()
    // allows it.
    _container->setTakesPointer(false);
    _container->addChild(_mask);
    _container->setMask(_mask);
    for (const auto& view : {_back, _front}) {
        view->setTakesPointer(false);
        view->setChildrenTakePointer(false);
        view->addEventListener(PointerEvent::CLICK, {this, &HoldingImageMediator::onClick});
        _container->addChild(view);
    }
    context().require<PlayerMediator>({ApplicationContext::MEDIA_PLAYER}, {this, &HoldingImageMediator::onPlayer});
}

void HoldingImageMediator::start()
{
    ComponentMediator::start();
    setupView();
}

void HoldingImageMediator::destroy()
{
    ComponentMediator::destroy();
    for (const auto& view : {_front, _back}) {
        Tween::removeTweens(*view);
        view->destroy();
    }
    _container->destroy();
    if (const auto player = std::exchange(_player, {}).lock())
        player->observableSprite()->removeEventListener(ResizeEvent::RESIZE, {this, &HoldingImageMediator::setupView});
}

void HoldingImageMediator::bind()
{
    ComponentMediator::bind();
    bindToData(ApplicationContext::PLAYER_STATE, {this, &HoldingImageMediator::onPlayerState});
    bindToData(ApplicationContext::PLAYLIST.orNull(), {this, &HoldingImageMediator::onPlaylist});
    bindToData(ApplicationContext::MEDIA_INFO, {this, &HoldingImageMediator::onMediaInfo});
    bindToData(ApplicationContext::POSTER_IMAGE, {this, &HoldingImageMediator::onPoster});
    bindToData(ApplicationContext::STREAM_META_DATA.orNull(), {this, &HoldingImageMediator::onStreamMetaData});
    bindToData(ApplicationContext::CHROMECAST_INFO, {this, &HoldingImageMediator::onChromecastInfo});
}

void HoldingImageMediator::onPlayer(const std::shared_ptr<PlayerMediator>& player)
{
    _player = player;
    player->observableSprite()->addEventListener(ResizeEvent::RESIZE, {this, &HoldingImageMediator::setupView});
}

void HoldingImageMediator::onPlayerState(const std::string& state)
{
    _state = state;
    // Setting up lasts from the loading of a playlist until the first playing state, and the
    // states between leave the flag alone.
    if (state == State::LOADING_PLAYLIST) {
        _settingUp = true;
        _audio = false;
    } else if (state == State::PLAYING) {
        _settingUp = false;
    }
    setupView();
}

void HoldingImageMediator::onPlaylist(const std::shared_ptr<Playlist>& playlist)
{
    if (!playlist)
        return;
    // What the last stream lacked says nothing about the new playlist, so the kind of its first
    // item decides until media information arrives.
    _missingVideoHeight = false;
    _audio = MediaInfo::isAudio(playlist->firstItem());
    setupView();
}

void HoldingImageMediator::onMediaInfo(const std::shared_ptr<MediaInfo>& mediaInfo)
{
    _mediaInfo = mediaInfo;
    // A stream without a video height counts as audio even when the media information says
    // otherwise.
    _audio = _missingVideoHeight || _mediaInfo->audio();
    setupView();
}

void HoldingImageMediator::onStreamMetaData(const std::shared_ptr<playback::StreamMetaData>& metaData)
{
    // Metadata that comes before playback starts is ignored, so it cannot mark the new item as
    // audio.
    if (_settingUp)
        return;
    _missingVideoHeight = !metaData || std::isnan(metaData->height);
    // Passing the same media information again works out the audio flag afresh and lays out the
    // view.
    onMediaInfo(_mediaInfo);
}

void HoldingImageMediator::onPoster(const Value& poster)
{
    if (poster.isNullOrAbsent())
        return;
    // A plain text is the address itself, and any other value without a URL clears the poster. An
    // empty text clears it too, whereas a record with an empty URL is ignored below.
    if (!poster.has("url")) {
        _url = poster.isText() ? poster.toText() : "";
        return changePlainly();
    }

    const auto url = poster["url"].as<std::string>();
    if (url.empty())
        return;
    _url = url;

    // With effects switched off, the record's effect is left unread and the picture is meant to
    // change plainly.
    const PosterEffectData effect(uiOptions()->poster->effects ? poster["effect"] : nullptr);
    if (effect.type == PosterEffectData::SLIDE_EFFECT)
        slide(effect);
    else if (effect.type == PosterEffectData::ZOOM_EFFECT)
        zoom(effect);
    else if (effect.type == PosterEffectData::FADE_EFFECT)
        fade(effect);
    else
        changePlainly();
}

void HoldingImageMediator::onChromecastInfo(const std::shared_ptr<ChromecastInfo>& cast)
{
    _casting = cast->casting;
    showSlate(*_front, *cast);
    // Else a slate that an effect took to the back would return with the next one, long after the cast.
    showSlate(*_back, ChromecastInfo());
    _container->setVisible(getVisibility());
}

void HoldingImageMediator::onClick(const runtime::Event& click)
{
    const auto player = _player.lock();
    const auto* target = dynamic_cast<const runtime::DisplayObject*>(click.target());
    if (player && target->name() == Control::CHROMECAST_SLATE && _state != State::WAITING)
        player->toggle();
}

void HoldingImageMediator::setupView()
{
    // Without a player there is no box, and the mask keeps its last shape.
    if (const auto box = positionView(*_front, _zoom))
        clipTo(*box);
    _container->setVisible(getVisibility());
    _front->setUrl(recipeUrl());
}

bool HoldingImageMediator::getVisibility() const
{
    // The order of the tests matters. A disabled poster is never shown, and audio or casting shows
    // it in every state; only after that does the state decide.
    const auto& options = *uiOptions()->poster;
    if (!options.enabled)
        return false;
    if (_audio || _casting)
        return true;
    if (_state == State::WAITING)
        return _settingUp && options.availableWhenSettingUp;
    // An error hides the poster once playback has begun, but leaves it up if setting up was not
    // finished.
    if (_state == State::ERROR)
        return _settingUp;
    // Media that cannot be paused shows the poster in this state whatever the option says.
    if (_state == State::PAUSED)
        return !_mediaInfo->canPause() || options.availableWhenPaused;
    return _state == State::FULLY_STOPPED || _state == State::READY || _state == State::BLOCKED_BY_GUIDANCE
        || _state == State::BLOCKED_BY_CASTING;
}

std::optional<Rectangle> HoldingImageMediator::positionView(HoldingImage& view, double scale) const
{
    const auto player = _player.lock();
    if (!player)
        return std::nullopt;

    const double imageWidth = view.originalImageWidth();
    const double imageHeight = view.originalImageHeight();
    // Before the first image has loaded both sizes are 0, and the usual 16:9 avoids a division by
    // zero.
    const double ratio = imageWidth > 0 && imageHeight > 0 ? imageWidth / imageHeight : DEFAULT_RATIO;
    const auto box = player->getSize(displayInfo()->mediaWidth, displayInfo()->mediaHeight, ratio, _audio);
    // Scaling grows to the right and down from the corner, so the corner moves to keep the centre
    // in place. A box at 10, 400 wide, at scale 1.5 starts at 10 - 100 = -90. The width set below
    // is the one before scaling.
    view.setX(box.x + box.width * (1 - scale) / 2);
    view.setY(box.y + box.height * (1 - scale) / 2);
    view.setWidth(box.width);
    view.setHeight(box.height);
    return box;
}

void HoldingImageMediator::clipTo(const Rectangle& box)
{
    // Layout runs at every state change and resize, so the mask is redrawn only when the box
    // really differs.
    if (std::exchange(_clip, box) == box)
        return;
    _mask->setX(box.x);
    _mask->setY(box.y);
    GraphicsUtil::fillGraphics(_mask->graphics(), box.width, box.height, UXConstants::COLOUR_BLACK);
}

std::string HoldingImageMediator::recipeUrl() const
{
    return doChef(_url, displayInfo()->width);
}

void HoldingImageMediator::changePlainly()
{
    // The zoom must go back to 1 together with the scale, or setupView() would offset an unscaled
    // view.
    undoEffects(*_front);
    _zoom = 1;
    setupView();
    resetOtherView();
    // The picture that the last effect replaced would show through an empty poster.
    _back->setUrl({});
}

void HoldingImageMediator::slide(const PosterEffectData& effect)
{
    swapViews();
    // The swap has just put the view on its box, so its present x is where the slide must end.
    // With a width of 640 and an end at 0, a slide from left to right starts at -640.
    const double finalX = _front->x();
    _front->setX(finalX + (effect.leftToRight ? -_back->width() : _back->width()));
    _container->addChild(_front);
    Tween::slideEffect(*_front, finalX, effect.time, endOfEffect());
}

void HoldingImageMediator::zoom(const PosterEffectData& effect)
{
    swapViews();
    // This has to follow swapViews(), which sets the zoom to 1. It is kept so that a resize during
    // or after the effect places the view for its final scale.
    _zoom = std::isfinite(effect.scale) ? effect.scale : 1;
    _container->addChild(_front);
    // The target corner follows the same rule as in positionView(), so a layout in between and the
    // end of the tween agree.
    Tween::zoomEffect(*_front, _zoom, _front->x() + _front->width() * (1 - _zoom) / 2,
        _front->y() + _front->height() * (1 - _zoom) / 2, effect.time, endOfEffect());
}

void HoldingImageMediator::fade(const PosterEffectData& effect)
{
    swapViews();
    // Here the old picture goes on top, and the new one is uncovered as it fades.
    _container->addChild(_back);
    Tween::fadeOutEffect(*_back, effect.time, endOfEffect());
}

/// The view that comes forward starts clean on its box, even when it was still fading out.
void HoldingImageMediator::swapViews()
{
    // From here on the back view is the one that was showing. Its tweens are left running, and
    // only the view that comes forward is cleaned.
    std::swap(_front, _back);
    undoEffects(*_front);
    _zoom = 1;
    positionView(*_front, _zoom);
    _front->setUrl(recipeUrl());
}

/// A view that goes to the back may still be moving by the effect before. That one ends in its own time, and must
/// then leave alone the views of the change that followed it: it would raise the wrong one and stop its effect.
runtime::Callback<> HoldingImageMediator::endOfEffect()
{
    // The number is drawn when the callback is made, not when it runs. If effect 2 starts before
    // effect 1 has ended, the first callback compares 1 with 2 and does nothing.
    return {this, [this, effect = ++_effects] {
                if (effect == _effects)
                    resetOtherView();
            }};
}

void HoldingImageMediator::resetOtherView()
{
    // Raising the front view comes first: after a fade the old picture is on top, and giving it
    // back its full alpha there would make it flash up.
    _container->addChild(_front);
    undoEffects(*_back);
}

} // namespace player
