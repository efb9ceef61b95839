#include "player/controls/markers/MarkersMediator.h"

#include "player/context/PlayerEvents.h"
#include "player/context/SimpleEventBus.h"
#include "player/controls/markers/ChapterMarker.h"
#include "player/controls/markers/KeyMarker.h"
#include "player/controls/markers/MarkerStrips.h"
#include "player/controls/seekbar/AccessibleSeekbar.h"
#include "player/controls/seekbar/SeekBarMediator.h"
#include "player/controls/tooltips/TipEvents.h"
#include "player/controls/tooltips/ToolTip.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5EventMappings.h"
#include "player/kit/DPIcalculator.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/Marker.h"
#include "player/records/TimeData.h"
#include "player/records/UIOptions.h"
#include "runtime/base/Log.h"

#include <algorithm>
#include <cmath>

namespace player {

using runtime::List;
using runtime::NaN;
using runtime::Value;

namespace {

constexpr double INITIAL_WIDTH = 500;
/// Design pixels between the two strips.
constexpr double STRIP_GAP = 4;
/// A time is worth a layout when it has moved by this share of the window.
constexpr double SIGNIFICANT_SHARE = 0.001;
constexpr std::string_view START_FIRED = "startFired";
constexpr std::string_view END_FIRED = "endFired";

/// Elements without a start go last, and equals keep their order.
void sortByStart(List& elements)
{
    std::vector<std::pair<double, Value>> keyed;
    for (auto& element : elements) {
        const double start = Marker(element).start;
        keyed.emplace_back(std::isnan(start) ? runtime::INFINITE : start, std::move(element));
    }
    std::ranges::stable_sort(keyed, {}, &std::pair<double, Value>::first);
    std::ranges::transform(keyed, elements.begin(), &std::pair<double, Value>::second);
}

void normaliseKind(const Value& element)
{
    if (element["type"] == Marker::TYPE_PROGRAMME)
        element.set("type", Marker::TYPE_CHAPTER);
    else if (element["type"] == Marker::TYPE_HIGHLIGHT)
        element.set("type", Marker::TYPE_KEY);
}

} // namespace

void MarkersMediator::onCreated()
{
    BarMediator::onCreated();
    _container = runtime::make<ObservableSprite>();
    _keyStrip = runtime::make<KeyStrip>();
    _chapterStrip = runtime::make<ChapterStrip>();
    _container->addChild(_keyStrip);
    _container->addChild(_chapterStrip);
    _container->setTakesPointer(false);
    _container->setHeight(2 * KeyMarker::PADDING() + KeyStrip::HEIGHT() + ChapterMarker::HEIGHT());
    _container->setWidth(INITIAL_WIDTH);
}

void MarkersMediator::start()
{
    BarMediator::start();
    _seekBarRequest =
        context().require<SeekBarMediator>({SeekBarMediator::COMPONENT_NAME}, {this, &MarkersMediator::onSeekBarFound});
    SimpleEventBus::addEventListener(TooltipMouseEvent::CLICK, {this, &MarkersMediator::onTipPress});
    SimpleEventBus::addEventListener(SeekRequestEvent::SEEK, {this, &MarkersMediator::onSeekRequest});

    auto& container = _listeners.emplace_back(_container);
    container.add(ResizeEvent::RESIZE, {this, &MarkersMediator::needToSetupView});
    container.add(runtime::PointerEvent::CLICK, {this, &MarkersMediator::onMarkerClick});
}

void MarkersMediator::destroy()
{
    runtime::release(_seekBarRequest);
    core::EventHandler::removeAllHandlers(_listeners);
    SimpleEventBus::removeEventListener(TooltipMouseEvent::CLICK, {this, &MarkersMediator::onTipPress});
    SimpleEventBus::removeEventListener(SeekRequestEvent::SEEK, {this, &MarkersMediator::onSeekRequest});
    BarMediator::destroy();
    _allMarkers = nullptr;
    removeViews();
    _container->destroy();
}

void MarkersMediator::bind()
{
    BarMediator::bind();
    bindToData(ApplicationContext::MARKERS, {this, &MarkersMediator::onMarkersBinding});
}

void MarkersMediator::onSeekBarFound(const std::shared_ptr<SeekBarMediator>& seekBar)
{
    const runtime::Listener layOut{this, &MarkersMediator::needToSetupView};
    _seekBarMediator = seekBar;
    _listeners.emplace_back(seekBar).add(CAN_SHOW_CHANGED, layOut);
    auto& view = _listeners.emplace_back(seekBar->view());
    view.add(VisibilityEvent::SHOW, layOut);
    view.add(VisibilityEvent::HIDE, layOut);
}

void MarkersMediator::onMarkersBinding(const std::shared_ptr<List>& markers)
{
    _allMarkers = markers;
    MarkerStrip::Markers chapters;
    MarkerStrip::Markers keys;
    if (markers) {
        const bool allowsChapters = !suppresses(Marker::TYPE_CHAPTER, Marker::TYPE_PROGRAMME);
        const bool allowsKeys = !suppresses(Marker::TYPE_KEY, Marker::TYPE_HIGHLIGHT);
        sortByStart(*markers);
        for (const auto& element : *markers) {
            normaliseKind(element);
            const auto kind = element["type"].toText();
            if (kind == Marker::TYPE_CHAPTER && allowsChapters)
                chapters.push_back(std::make_shared<Marker>(element));
            else if (kind == Marker::TYPE_KEY && allowsKeys)
                keys.push_back(std::make_shared<Marker>(element));
            else if (kind != Marker::TYPE_INVISIBLE)
                runtime::trace("UNRECOGNISED MARKER TYPE or SUPPRESSED ITEM=" + kind);
        }
    }
    _chapterStrip->setMarkers(std::move(chapters));
    _keyStrip->setMarkers(std::move(keys));
    needToSetupView();
}

bool MarkersMediator::suppresses(std::string_view kind, std::string_view synonym) const
{
    return _suppressMarkerKinds && std::ranges::any_of(*_suppressMarkerKinds, [&](const Value& suppressed) {
        return suppressed == kind || suppressed == synonym;
    });
}

void MarkersMediator::removeViews()
{
    _chapterStrip->removeViews();
    _keyStrip->removeViews();
}

void MarkersMediator::onUIOptionsChange()
{
    if (const auto& kinds = uiOptions()->markers->suppressMarkerKinds; kinds != _suppressMarkerKinds) {
        _suppressMarkerKinds = kinds;
        onMarkersBinding(std::shared_ptr(_allMarkers));
    }
    if (markerColour() != _highlightColour || markerForeColour() != _highlightForeColour) {
        _highlightColour = markerColour();
        _highlightForeColour = markerForeColour();
        _chapterStrip->setSelectedColours(_highlightColour, _highlightForeColour);
        removeViews();
    }
    _chapterStrip->setTouchMode(uiOptions()->touchMode);
    _keyStrip->setTouchMode(uiOptions()->touchMode);
    BarMediator::onUIOptionsChange();
}

double MarkersMediator::markerColour() const
{
    const double own = uiOptions()->markers->colour;
    return std::isnan(own) ? uiOptions()->colour : own;
}

double MarkersMediator::markerForeColour() const
{
    const double own = uiOptions()->markers->foreColour;
    return std::isnan(own) ? uiOptions()->foreColour : own;
}

void MarkersMediator::onReset()
{
    _progressTime = NaN;
    removeViews();
}

void MarkersMediator::onTimeDataBinding(const std::shared_ptr<TimeData>& timeData)
{
    _progressTime = timeData->currentTime;
    _latestReports.clear();
    if (isSignificant(*timeData))
        BarMediator::onTimeDataBinding(timeData);
    reportProgress();
}

bool MarkersMediator::isSignificant(const TimeData& timeData) const
{
    const double threshold = (timeData.streamEnd - timeData.earliestSeek) * SIGNIFICANT_SHARE;
    const std::array steps{_currentTime - timeData.currentTime, _latestSeek - timeData.latestSeek,
        _earliestSeek - timeData.earliestSeek, _streamEnd - timeData.streamEnd, _streamStart - timeData.streamStart};
    // NaN on either side counts as significant.
    return !std::ranges::all_of(steps, [threshold](double step) { return std::abs(step) < threshold; });
}

bool MarkersMediator::enabled() const
{
    const auto& option = *uiOptions()->markers;
    return option.enabled && option.hideBelowWidth <= displayInfo()->width;
}

bool MarkersMediator::hasMarkers() const
{
    return !_keyStrip->empty() || !_chapterStrip->empty();
}

bool MarkersMediator::hasWork() const
{
    const double window = _streamEnd - _earliestSeek;
    const bool hasTimeline = !std::isnan(window) && window != 0 && !std::isnan(_currentTime);
    return _allMarkers && !_allMarkers->empty() && hasTimeline && enabled();
}

void MarkersMediator::setupView()
{
    if (!hasWork())
        return;
    placeStrips();
    reportProgress();
    if (uiOptions()->markers->reportProgress && _playerState == PlayerStateConstants::STOPPED)
        rearmProgress();
    stackStrips();
}

void MarkersMediator::placeStrips()
{
    const auto mediator = _seekBarMediator.lock();
    const auto seekBar = mediator ? mediator->view() : nullptr;
    if (!seekBar || !(_container->width() > 0))
        return;
    const MarkerScale scale{
        *seekBar, _container->width(), _isLive, _earliestSeek, _latestSeek, _streamEnd, _currentTime};
    _chapterStrip->place(scale);
    _keyStrip->place(scale);
}

void MarkersMediator::stackStrips()
{
    // Above the chapters there is room for the triangle of their tip.
    const double tipRoom = _chapterStrip->empty() ? 0 : ToolTip::TRIANGLE_SIZE();
    const double gap = std::trunc(DPIcalculator::adjustForDPI(STRIP_GAP));
    const double keysRoom = _keyStrip->empty() ? 0 : KeyStrip::HEIGHT() + gap;
    const double chaptersRoom = _chapterStrip->empty() ? 0 : ChapterMarker::HEIGHT();
    _chapterStrip->setY(tipRoom + keysRoom);

    const double height = std::max(tipRoom + keysRoom + chaptersRoom, 1.0);
    if (height == _container->height())
        return;
    _container->setHeight(height);
    _container->dispatchEvent(runtime::Event(HEIGHT_CHANGED));
}

void MarkersMediator::setVisibility()
{
    const auto mediator = _seekBarMediator.lock();
    setCanShowView(enabled() && hasMarkers() && mediator && mediator->canShowView());
    _container->setVisible(canShowView() && mediator && mediator->view() && mediator->view()->visible());
}

bool MarkersMediator::showingMarkers() const
{
    return _container->visible() && !_keyStrip->empty();
}

bool MarkersMediator::showingChapters() const
{
    return _container->visible() && !_chapterStrip->empty();
}

void MarkersMediator::onMarkerClick(const runtime::Event& click)
{
    choose(click.target());
}

void MarkersMediator::onTipPress(const TooltipMouseEvent& press)
{
    choose(press.triggeredBy.get());
}

void MarkersMediator::choose(const runtime::EventDispatcher* node)
{
    auto view = _chapterStrip->find(node);
    if (!view)
        view = _keyStrip->find(node);
    if (!view)
        return;

    // A finger cannot hover, so its first press opens the tip, if there is one.
    if (uiOptions()->touchMode && (!view->canShowTip() || view != _focusedMarker.lock())) {
        _focusedMarker = view;
        view->highlightOnClick();
        if (view->canShowTip())
            return;
    }
    seekTo(*view);
}

void MarkersMediator::seekTo(MarkerDisplay& view)
{
    if (uiOptions()->touchMode)
        view.unhighlight();
    view.setSelected(false);
    // A seek to where the playhead is brings no layout of its own, and the chapter would stay unselected.
    needToSetupView();
    _focusedMarker.reset();
    SimpleEventBus::dispatchEvent(SeekRequestEvent(std::min(onTimeline(view.marker()->start, _isLive), _latestSeek)));
}

void MarkersMediator::reportProgress()
{
    if (!uiOptions()->markers->reportProgress || !hasWork())
        return;
    // From inside an event the host may change the list, replace it or destroy the player.
    const auto list = _allMarkers;
    for (const auto& element : List(*list)) {
        const Marker marker(element);
        if (_allMarkers == list)
            reportOnce(element, marker.start, START_FIRED, HTML5EventMappings::MARKER_START);
        if (_allMarkers == list)
            reportOnce(element, marker.end, END_FIRED, HTML5EventMappings::MARKER_END);
    }
}

void MarkersMediator::reportOnce(const Value& element, double time, std::string_view flag, std::string_view hostEvent)
{
    if (std::trunc(_progressTime) != onTimeline(time, _isLive) || element[flag].truthy())
        return;
    element.set(flag, true);
    _latestReports.emplace_back(element, flag);
    ExternalEvent::send(hostEvent, Value::record({{"id", element["id"]}}));
}

void MarkersMediator::onSeekRequest(const SeekRequestEvent& request)
{
    // The player hears the request first and shows its target at once. What that reported is of the new pass.
    const bool targetReported = _progressTime == request.seekTime;
    rearmProgress();
    if (!targetReported)
        return;
    for (const auto& [element, flag] : _latestReports)
        element.set(flag, true);
}

void MarkersMediator::rearmProgress()
{
    // Or else the second that is being left would be reported again.
    _progressTime = NaN;
    if (!_allMarkers)
        return;
    for (const auto& element : *_allMarkers) {
        if (element.isRecord()) {
            element.set(START_FIRED, false);
            element.set(END_FIRED, false);
        }
    }
}

} // namespace player
