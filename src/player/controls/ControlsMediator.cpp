#include "player/controls/ControlsMediator.h"

#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/controls/bar/ControlBarMediator.h"
#include "player/controls/markers/ChapterMarker.h"
#include "player/controls/markers/MarkersMediator.h"
#include "player/controls/seekbar/SeekBar.h"
#include "player/controls/seekbar/SeekBarMediator.h"
#include "player/controls/tooltips/TipEvents.h"
#include "player/controls/tooltips/ToolTip.h"
#include "player/facade/PlayerMediator.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5EventMappings.h"
#include "player/kit/DPIcalculator.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/Invalidator.h"
#include "player/kit/Tween.h"
#include "player/overlays/HoldingImage.h"
#include "player/overlays/HoldingImageMediator.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/UIinfo.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace player {

using runtime::make;
using runtime::PointerEvent;
using runtime::roundHalfUp;

namespace {

constexpr int BACKGROUND_COLOUR = 0x414141;
constexpr double BACKGROUND_ALPHA = 0.6;
constexpr double BASE_MAX_WIDTH = 1024;
constexpr double BASE_SEEK_BAR_PADDING_HORIZONTAL = 16;
/// As a share of the display's width, before the DPI multiplier.
constexpr double FULL_SCREEN_MARGIN = 1.0 / 64;
/// Between a tip and the display's sides, at any DPI.
constexpr double TIP_MARGIN = 2;
/// Only long enough for the event that hid the last bar to end.
constexpr runtime::Milliseconds FADE_DELAY{0.25};

std::shared_ptr<ObservableSprite> viewOf(const std::weak_ptr<IComponent>& component)
{
    const auto held = component.lock();
    return held ? held->observableSprite() : nullptr;
}

bool canShow(const std::weak_ptr<BarMediator>& bar)
{
    const auto held = bar.lock();
    return held && held->canShowView();
}

bool isVisible(const std::weak_ptr<IComponent>& component)
{
    const auto view = viewOf(component);
    return view && view->visible();
}

void indent(ObservableSprite& view, double panelWidth)
{
    const double side = roundHalfUp(DPIcalculator::adjustForDPI(BASE_SEEK_BAR_PADDING_HORIZONTAL));
    view.setX(side);
    view.setWidth(roundHalfUp(panelWidth - 2 * side));
}

} // namespace

double ControlsMediator::MAX_WIDTH()
{
    return roundHalfUp(DPIcalculator::adjustForDPI(BASE_MAX_WIDTH));
}

ControlsMediator::ControlsMediator(
    std::shared_ptr<ApplicationContext> context, std::shared_ptr<ObservableSprite> controlsContainer)
    : ComponentMediator(std::move(context))
    , _panel(std::move(controlsContainer))
    , _background(make<runtime::Shape>())
    , _currentTimeIndicator(make<runtime::Sprite>())
    , _tip(make<ToolTip>())
{
}

void ControlsMediator::onCreated()
{
    ComponentMediator::onCreated();
    _invalidator = Invalidator::getTrackedInvalidator({this, &ControlsMediator::commitProperties});
    GraphicsUtil::fillGraphics(_background->graphics(), 1, 1, BACKGROUND_COLOUR, BACKGROUND_ALPHA);
    _panel->addChildAt(_background, 0);
    // It shows only with a bar, so it never fades out before a bar has shown, nor shows its background empty.
    _panel->setAlpha(0);
    _panel->setVisible(false);
    // It lies right under the pointer, which must still reach the track.
    _currentTimeIndicator->setTakesPointer(false);
    hideTip();
}

void ControlsMediator::start()
{
    dataStore().setData(ApplicationContext::UI_INFO, std::make_shared<UIinfo>());
    ComponentMediator::start();

    auto& panel = listenTo(_panel);
    panel.add(PointerEvent::ROLL_OVER, {this, &ControlsMediator::onRollOver});
    panel.add(PointerEvent::ROLL_OUT, {this, &ControlsMediator::onRollOut});
    _requirement =
        context().require<PlayerMediator, HoldingImageMediator, ControlBarMediator, SeekBarMediator, MarkersMediator>(
            {ApplicationContext::MEDIA_PLAYER, HoldingImageMediator::COMPONENT_NAME, ControlBarMediator::COMPONENT_NAME,
                SeekBarMediator::COMPONENT_NAME, MarkersMediator::COMPONENT_NAME},
            {this, &ControlsMediator::onComponentsFound});
    SimpleEventBus::addEventListener(SeekRequestEvent::SEEK, {this, &ControlsMediator::hideTip});
}

void ControlsMediator::destroy()
{
    ComponentMediator::destroy();
    runtime::release(_invalidator);
    runtime::release(_requirement);
    core::EventHandler::removeAllHandlers(_listeners);
    _releaseListener = {};
    SimpleEventBus::removeEventListener(SeekRequestEvent::SEEK, {this, &ControlsMediator::hideTip});
    _fadeoutTimeout.cancel();
    Tween::removeTweens(*_panel);
    _tip->destroy();
}

void ControlsMediator::onComponentsFound(const std::shared_ptr<PlayerMediator>& player,
    const std::shared_ptr<HoldingImageMediator>& poster, const std::shared_ptr<ControlBarMediator>& controlBar,
    const std::shared_ptr<SeekBarMediator>& seekBar, const std::shared_ptr<MarkersMediator>& markers)
{
    _player = player;
    _poster = poster;
    _markers = markers;
    _seekBar = seekBar;
    _controlBar = controlBar;

    followGeometry(player->observableSprite());
    followGeometry(poster->view());
    followBar(markers);
    followBar(seekBar);
    followBar(controlBar);
    listenTo(markers->observableSprite()).add(MarkersMediator::HEIGHT_CHANGED, {this, &ControlsMediator::needLayout});

    _panel->addChild(_currentTimeIndicator);
    _panel->addChild(_tip);
    oweLayout();
}

void ControlsMediator::followGeometry(const std::shared_ptr<runtime::EventDispatcher>& view)
{
    auto& source = listenTo(view);
    source.add(MoveEvent::MOVE, {this, &ControlsMediator::needLayout});
    source.add(ResizeEvent::RESIZE, {this, &ControlsMediator::needLayout});
}

void ControlsMediator::followBar(const std::shared_ptr<BarMediator>& bar)
{
    // The layout waits for the next commit, which comes at the latest when a bar appears or goes.
    listenTo(bar).add(BarMediator::CAN_SHOW_CHANGED, {this, &ControlsMediator::oweLayout});

    auto& view = listenTo(bar->observableSprite());
    view.add(VisibilityEvent::SHOW, {this, &ControlsMediator::needVisibilityPass});
    view.add(VisibilityEvent::HIDE, {this, &ControlsMediator::needVisibilityPass});
    view.add(SeekTipEvent::SHOW, {this, &ControlsMediator::showTip});
    view.add(SeekTipEvent::HIDE, {this, &ControlsMediator::hideTip});
}

core::EventHandler& ControlsMediator::listenTo(std::weak_ptr<runtime::EventDispatcher> source)
{
    return _listeners.emplace_back(std::move(source));
}

void ControlsMediator::needLayout()
{
    oweLayout();
    if (_invalidator)
        _invalidator->invalidate();
}

void ControlsMediator::needVisibilityPass()
{
    _changedVisibility = true;
    if (_invalidator)
        _invalidator->invalidate();
}

void ControlsMediator::commitProperties()
{
    if (std::exchange(_changedSize, false))
        setSizeAndPosition();
    // The layout tells the host, which may answer by destroying the player.
    if (std::exchange(_changedVisibility, false) && _invalidator)
        setVisibility();
}

void ControlsMediator::setSizeAndPosition()
{
    const auto display = displayInfo();
    double width = display->width;
    double bottom = display->height;
    if (display->isFullscreen) {
        const double margin = DPIcalculator::adjustForDPI(display->width * FULL_SCREEN_MARGIN);
        bottom = fullScreenBottom(margin);
        width = roundHalfUp(std::min(display->width - 2 * margin, MAX_WIDTH()));
    }
    _panel->setWidth(width);
    // On half a pixel, every upright edge in the panel would blur.
    _panel->setX(std::floor((display->width - width) / 2));

    const Stack stack = stackBars(width);
    const double height = roundHalfUp(std::max(stack.height, 1.0));
    _panel->setHeight(height);
    _panel->setY(roundHalfUp(bottom - height));
    _background->setWidth(width);
    _background->setHeight(height);
    // The background is a plain node and takes its size at once: the panel and its bars must reach their places
    // in the same frame.
    for (const auto& view : {viewOf(_markers), viewOf(_seekBar), viewOf(_controlBar), _panel}) {
        if (view)
            view->commitPending();
    }
    publish(stack);
}

double ControlsMediator::fullScreenBottom(double margin) const
{
    const auto& display = *displayInfo();
    if (display.width > display.height)
        return pictureBottom() - margin;
    return display.mediaHeight > 0 ? display.mediaHeight : display.height - margin;
}

double ControlsMediator::pictureBottom() const
{
    const auto posterLayer = viewOf(_poster);
    const bool posterShows = posterLayer && posterLayer->visible() && posterLayer->mask();
    const auto picture = posterShows ? posterLayer->mask() : viewOf(_player);
    return picture ? picture->y() + picture->height() : displayInfo()->height;
}

ControlsMediator::Stack ControlsMediator::stackBars(double width)
{
    Stack stack;
    if (const auto view = viewOf(_markers)) {
        indent(*view, width);
        stack.markers = canShow(_markers);
        stack.height = stack.markers ? roundHalfUp(view->height()) : 0;
    }
    if (const auto view = viewOf(_seekBar)) {
        stack.seekBar = canShow(_seekBar);
        view->setY(stack.height);
        drawNeedle(stack.height);
        indent(*view, width);
        if (stack.seekBar)
            stack.height += SeekBar::HEIGHT();
    }
    if (const auto view = viewOf(_controlBar)) {
        stack.controlBar = canShow(_controlBar);
        view->setY(stack.height);
        view->setWidth(width);
        view->setHeight(UXConstants::BUTTON_SIZE_TOUCH());
        if (stack.controlBar)
            stack.height += view->height();
    }
    return stack;
}

void ControlsMediator::drawNeedle(double seekBarTop)
{
    auto& graphics = _currentTimeIndicator->graphics();
    graphics.clear();
    graphics.beginFill(UXConstants::COLOUR_WHITE);
    const double trackTop = seekBarTop + roundHalfUp((SeekBar::HEIGHT() - SeekBar::TRACK_HEIGHT()) / 2);
    graphics.drawRect(0, trackTop, 1, SeekBar::TRACK_HEIGHT());
    graphics.endFill();
}

void ControlsMediator::publish(const Stack& stack)
{
    // The host can put a plain record under the key.
    auto info = dataStore().getData(ApplicationContext::UI_INFO);
    if (!info) {
        info = std::make_shared<UIinfo>();
        // The subtitles follow this record, and a layout must not switch them off.
        info->subtitles = dataStore().getData(ApplicationContext::UI_INFO.name)["subtitles"].truthy();
    }

    // These reach the host with the next change of the others.
    info->referenceHeight = UXConstants::BUTTON_SIZE_TOUCH();
    info->markersBarVisible = stack.markers;
    info->seekBarVisible = stack.seekBar;
    info->controlBarVisible = stack.controlBar;

    const bool isFullscreen = displayInfo()->isFullscreen;
    if (info->isFullscreen == isFullscreen && info->controlsHeight == _panel->height()
        && info->controlsWidth == _panel->width())
        return;

    info->isFullscreen = isFullscreen;
    info->controlsHeight = _panel->height();
    info->controlsWidth = _panel->width();
    dataStore().setData(ApplicationContext::UI_INFO, info, true);
    ExternalEvent::send(HTML5EventMappings::UI_INFO, info);
}

void ControlsMediator::setVisibility()
{
    const bool visible = isVisible(_markers) || isVisible(_seekBar) || isVisible(_controlBar);
    if (visible == _panel->visible() && !_tweening)
        return;

    _fadeoutTimeout.cancel();
    Tween::removeTweens(*_panel);
    _tweening = !visible;
    if (visible) {
        _panel->setAlpha(1);
        _panel->setVisible(true);
    } else {
        _fadeoutTimeout.start(FADE_DELAY, {this, &ControlsMediator::fadeOut});
    }
}

void ControlsMediator::fadeOut()
{
    Tween::fadeOut(*_panel, {this, &ControlsMediator::onFadedOut});
}

void ControlsMediator::onFadedOut()
{
    _panel->setVisible(false);
}

void ControlsMediator::showTip(const SeekTipEvent& request)
{
    const auto markers = _markers.lock();
    const bool expanded = request.isTime && markers && markers->showingChapters();
    const auto trigger = runtime::shared(&dynamic_cast<runtime::DisplayObject&>(*request.target()));
    _tip->set(request.text, request.isTime, UXConstants::COLOUR_BLACK, expanded, trigger);

    const double centre = request.x + dynamic_cast<runtime::DisplayObject&>(*request.currentTarget()).x();
    const double leftmost = TIP_MARGIN - _panel->x();
    const double rightmost = displayInfo()->width - _panel->x() - TIP_MARGIN - _tip->width();
    _tip->setX(roundHalfUp(std::min(std::max(centre - _tip->width() / 2, leftmost), rightmost)));
    _tip->positionTriangle(roundHalfUp(centre));
    _tip->setY(roundHalfUp(tipTop(request)));
    _tip->setVisible(true);

    _currentTimeIndicator->setX(roundHalfUp(centre));
    _currentTimeIndicator->setVisible(request.showNeedle);
}

double ControlsMediator::tipTop(const SeekTipEvent& request) const
{
    const double abovePanel = _tip->triangleHeight() - _tip->height();
    if (!canShow(_markers) || !isVisible(_markers))
        return abovePanel;

    const double aboveSeekBar = abovePanel + viewOf(_markers)->height();
    if (request.isTime)
        return aboveSeekBar;
    if (dynamic_cast<const ChapterMarker*>(request.target()))
        return aboveSeekBar - ChapterMarker::HEIGHT() - 2 * _tip->triangleHeight();
    return abovePanel;
}

void ControlsMediator::hideTip()
{
    _currentTimeIndicator->setVisible(false);
    _tip->setVisible(false);
}

void ControlsMediator::onRollOver()
{
    _releaseListener = {};
    _panel->dispatchEvent(UIEvent(UIEvent::COMPONENT_ACTIVE, runtime::Bubbles::Yes));
}

void ControlsMediator::onRollOut(const PointerEvent& roll)
{
    if (!roll.buttonDown())
        return announceInactive();
    _releaseListener = core::EventHandler(_panel->stage());
    _releaseListener.add(PointerEvent::UP, {this, &ControlsMediator::announceInactive});
}

void ControlsMediator::announceInactive()
{
    _releaseListener = {};
    _panel->dispatchEvent(UIEvent(UIEvent::COMPONENT_INACTIVE, runtime::Bubbles::Yes));
}

} // namespace player
