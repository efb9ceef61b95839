/*
 * Joins the display tree to the host that shows it. Areas to repaint gather in the damage tracker
 * until a frame flushes them to the host, which calls back into `paint`; `repaintAtOnce` flushes
 * without waiting when the tree has no pending changes. The `note` methods take in what the host
 * reports, store it first and then tell listeners. Since a listener may drop the last reference to
 * the stage, methods that go on after an event hold one themselves.
 */
#include "runtime/display/Stage.h"

#include "runtime/base/Loop.h"
#include "runtime/display/DamageTracker.h"
#include "runtime/display/FrameClock.h"
#include "runtime/display/VideoPlane.h"
#include "runtime/display/painting/TreePainter.h"

namespace runtime {

namespace {

double dotsPerInch = 96;

void announceThrottle(DisplayObject& node, std::string_view state)
{
    node.dispatchEvent(ThrottleEvent(state));
    if (const auto* container = dynamic_cast<const Container*>(&node)) {
        // Walks a copy of the list, because a listener may add or remove children meanwhile.
        for (const auto& child : std::vector(container->children()))
            announceThrottle(*child, state);
    }
}

} // namespace

Stage::Stage(PixelSize size)
    : _damage(std::make_unique<DamageTracker>())
    , _size(size)
{
}

Stage::~Stage() = default;

void Stage::onCreated()
{
    Container::onCreated();
    // Not done in the constructor, because a weak pointer to the stage needs a shared owner, which
    // does not exist until construction is over.
    _videoPlane = make<VideoPlane>(weak(this));
}

double Stage::screenDpi()
{
    return dotsPerInch;
}

void Stage::setScreenDpi(double dpi)
{
    dotsPerInch = dpi;
}

PixelSize Stage::fullScreenSize() const
{
    return _host ? _host->fullScreenSize() : _size;
}

void Stage::setDisplayState(DisplayState state)
{
    if (state == _displayState)
        return;
    const auto self = shared(this);
    // The state is stored before the host is asked, so when the host reports the same state back,
    // no second event goes out.
    noteDisplayState(state);
    // A listener may have asked for another state already.
    if (_host && _displayState == state)
        _host->enterDisplayState(state);
}

void Stage::setFocus(std::shared_ptr<InteractiveObject> node)
{
    moveFocus(std::move(node), false);
}

void Stage::setShowsFocusRectangle(bool shows)
{
    _showsFocusRectangle = shows;
    placeFocusRectangle();
}

void Stage::setPointerVisible(bool visible)
{
    _pointerVisible = visible;
    _input.updateCursor();
}

void Stage::setHost(StageHost* host)
{
    _host = host;
    if (!_host)
        return;
    // `updateCursor` reports only changes, so a new host has to be told the present cursor here.
    _host->showCursor(_input._cursor);
    repaintWithNextFrame(area());
}

void Stage::paint(Canvas& canvas)
{
    // The host may ask between frames, and the painter finds its way by the footprints.
    _damage->survey(*this);
    TreePainter::paintStage(canvas, *this, _videoPlane->view(), _focusRectangle);
}

void Stage::noteSize(PixelSize size)
{
    if (std::exchange(_size, size) == size)
        return;
    repaintWithNextFrame(area());
    dispatchEvent(StageEvent(StageEvent::RESIZE));
}

void Stage::noteDisplayState(DisplayState state)
{
    if (std::exchange(_displayState, state) != state)
        dispatchEvent(FullScreenEvent(isFullScreen()));
}

void Stage::noteDeviceOrientation(Orientation orientation)
{
    // The exchange comes first in the condition, so the device's orientation is recorded even when
    // the stage does not follow it.
    if (std::exchange(_deviceOrientation, orientation) == orientation || !_autoOrients)
        return;

    const auto isSideways = [](Orientation turn) {
        return turn == Orientation::RotatedLeft || turn == Orientation::RotatedRight;
    };
    // A quarter turn swaps width and height. A stage of 1280 by 720 that goes from `Default` to
    // `RotatedLeft` would end up tall, so the landscape lock refuses it; one of 720 by 1280 would
    // end up wide and may turn.
    const bool swapsSides = isSideways(orientation) != isSideways(_orientation);
    const bool endsUpWide = (_size.width >= _size.height) != swapsSides;
    if (_aspectRatio == AspectRatio::Landscape && !endsUpWide)
        return;

    const auto self = shared(this);
    if (dispatchEvent(OrientationEvent(orientation)))
        _orientation = orientation;
}

void Stage::noteSoftKeyboardRect(const Rectangle& rectangle)
{
    // A keyboard that only changes its size updates the rectangle without an event.
    if (std::exchange(_softKeyboardRect, rectangle).empty() == rectangle.empty())
        return;
    const auto type = rectangle.empty() ? StageEvent::SOFT_KEYBOARD_DEACTIVATE : StageEvent::SOFT_KEYBOARD_ACTIVATE;
    _input.keyTarget()->dispatchEvent(StageEvent(type, Bubbles::Yes));
}

void Stage::noteVideoPlaneAvailable(bool available)
{
    if (std::exchange(_videoPlaneAvailable, available) == available)
        return;
    const auto self = shared(this);
    // The plane loses its source and hears of it before the stage announces the change. By then
    // `videoPlane` already returns null.
    if (!available && _videoPlane->source()) {
        _videoPlane->setSource(nullptr);
        _videoPlane->dispatchEvent(VideoPlaneEvent(VideoPlaneEvent::RENDER_STATE, false));
    }
    dispatchEvent(VideoPlaneEvent(VideoPlaneEvent::AVAILABILITY, available));
}

void Stage::noteThrottled(bool throttled)
{
    const auto self = shared(this);
    if (std::exchange(_throttled, throttled) != throttled)
        announceThrottle(*this, throttled ? ThrottleEvent::STATE_THROTTLE : ThrottleEvent::STATE_RESUME);
}

void Stage::onListenerAdded(std::string_view type, const Listener& listener)
{
    Container::onListenerAdded(type, listener);
    // Tells a new listener how things stand, without calling it in the middle of its own
    // registration. The value sent is the one that holds when the posted call runs.
    if (type == VideoPlaneEvent::AVAILABILITY)
        Loop::current().post(Callback<>(this, [this, listener] { tellPlaneAvailability(listener); }));
}

Rectangle Stage::area() const
{
    return {0, 0, static_cast<double>(_size.width), static_cast<double>(_size.height)};
}

void Stage::requestFrame()
{
    // While the stage is being constructed or destroyed, no shared pointer owns it, and no frame
    // is requested.
    if (!weak_from_this().expired())
        FrameClock::instance().presentLater({this, &Stage::presentFrame});
}

void Stage::presentFrame()
{
    flushDamage();
    // Content may have moved beneath a pointer that stands still.
    _input.reviewHover();
}

void Stage::repaintWithNextFrame(const Rectangle& area)
{
    _damage->add(area);
    requestFrame();
}

void Stage::repaintAtOnce(const Rectangle& area)
{
    // Painting now would show the tree's changes before the views have completed them.
    if (_damage->pending(*this))
        return repaintWithNextFrame(area);
    _damage->add(area);
    flushDamage();
}

void Stage::flushDamage()
{
    _damage->survey(*this);
    // Must come before `take`, so that the old and new places of the focus rectangle go out with
    // this repaint.
    placeFocusRectangle();
    const auto areas = _damage->take(area());
    if (_host && !areas.empty())
        _host->repaint(areas);
}

void Stage::moveFocus(std::shared_ptr<InteractiveObject> node, bool byTab)
{
    const auto previous = focus();
    if (node == previous)
        return;

    const auto self = shared(this);
    // Stored before the events, so that listeners already find the new focus.
    _focus = node;
    _focusedByTab = byTab;
    placeFocusRectangle();
    if (previous)
        previous->dispatchEvent(FocusEvent(FocusEvent::OUT, node));
    // A listener of the first event may have moved the focus on, and then this node must not be
    // told that it has it.
    if (node && focus() == node)
        node->dispatchEvent(FocusEvent(FocusEvent::IN, previous));
}

void Stage::placeFocusRectangle()
{
    const auto node = focus();
    const bool shown = _showsFocusRectangle && _focusedByTab && node && node->showing();
    const Rectangle box = shown ? node->stageBounds().roundedOutward() : Rectangle();
    // Each flush comes through here, and the calls below request a frame. Without this return,
    // every frame would bring on another.
    if (box == _focusRectangle)
        return;
    // The old place is repainted to erase the rectangle, the new one to draw it.
    repaintWithNextFrame(std::exchange(_focusRectangle, box));
    repaintWithNextFrame(box);
}

void Stage::tellPlaneAvailability(const Listener& listener)
{
    dispatchEventTo(listener, VideoPlaneEvent(VideoPlaneEvent::AVAILABILITY, _videoPlaneAvailable));
}

} // namespace runtime
