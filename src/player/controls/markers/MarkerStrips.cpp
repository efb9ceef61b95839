/*
 * Lays out marker views along the seek bar and reuses them from one layout to the next. In
 * `place`, `slots` turns start times into x positions, the strip filters them by its own rule, and
 * `fill` matches them with existing views, makes the missing ones and destroys the rest. Chapters
 * then get their width and selection from `finish`. Markers must be sorted by start, since a
 * chapter ends where the next slot begins. Handlers that run during `fill` may change the strip,
 * in which case it returns no views and the outer layout stops there.
 */
#include "player/controls/markers/MarkerStrips.h"

#include "core/TimeUtils.h"
#include "player/controls/markers/ChapterMarker.h"
#include "player/controls/markers/KeyMarker.h"
#include "player/controls/seekbar/SeekBar.h"
#include "player/records/Marker.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace player {

using runtime::roundHalfUp;

namespace {

constexpr std::uint32_t FIRST_CHAPTER_TAB_INDEX = 30;
constexpr std::uint32_t FIRST_KEY_TAB_INDEX = 60;
/// Further out than any bar is wide.
constexpr double FAR_OFF = 10000;
/// A chapter that starts left of this leaves no room for the one before it.
constexpr double LEAST_SECOND_CHAPTER_X = 2;
constexpr double CHAPTER_GAP = 1;
/// Pixels of tolerance in telling which chapter holds the playhead.
constexpr double JIGGER = 1;

// Sizes one chapter and commits it. With left at 100 and `right` at 199, the width is 99; a
// playhead at 130 selects the chapter with a played width of 30.
void finish(ChapterMarker& chapter, double right, bool isLast, const MarkerScale& scale)
{
    const double left = chapter.x();
    const double width = roundHalfUp(std::max(right - left, 1.0));
    const double playhead = scale.x(scale.currentTime);
    // `fill` holds x at 0 or more, so this finds the chapter at the bar's left edge. It stays
    // selected when the playhead has dropped off to the left, unless it is the last one.
    const bool holdsWhatCameBefore = !isLast && playhead < 0 && left <= 0;
    const bool selected = (playhead > left - JIGGER || holdsWhatCameBefore) && playhead <= left + width;

    // Selection goes first, because deselecting resets the played width.
    chapter.setSelected(selected);
    chapter.setWidth(width);
    chapter.setSelectedWidth(selected ? playhead - left : runtime::NaN);
    chapter.setSeekableWidth(roundHalfUp(std::clamp(scale.x(scale.latestSeek) - left, 0.0, width)));
    chapter.update();
}

} // namespace

double onTimeline(double markerTime, bool live)
{
    return live ? core::TimeUtils::toEpochTime(markerTime) : markerTime;
}

double MarkerScale::x(double time) const
{
    // Rounding down turns -0.5 into -1, so a time just left of the bar still counts as off it.
    return std::floor(seekBar.calculateX(time, -FAR_OFF, FAR_OFF));
}

MarkerStrip::MarkerStrip(std::uint32_t firstTabIndex)
    : _firstTabIndex(firstTabIndex)
{
}

void MarkerStrip::onCreated()
{
    Sprite::onCreated();
    setTakesPointer(false);
}

void MarkerStrip::setMarkers(Markers markers)
{
    _markers = std::move(markers);
    removeViews();
}

void MarkerStrip::removeViews()
{
    // The member is emptied before any view is destroyed, so a handler that runs meanwhile finds
    // an empty strip and cannot alter the list being walked.
    drop(std::exchange(_views, {}));
}

std::shared_ptr<MarkerDisplay> MarkerStrip::find(const runtime::EventDispatcher* node) const
{
    const auto found = std::ranges::find_if(_views, [node](const auto& view) { return view.get() == node; });
    return found == _views.end() ? nullptr : *found;
}

void MarkerStrip::setTouchMode(bool touchMode)
{
    _touchMode = touchMode;
    for (const auto& view : _views)
        view->touchMode = touchMode;
}

std::vector<MarkerStrip::Slot> MarkerStrip::slots(const MarkerScale& scale) const
{
    std::vector<Slot> slots;
    for (std::size_t index = 0; index < _markers.size(); ++index) {
        // A start that is NaN fails this test too and gets no slot.
        if (const double start = onTimeline(_markers[index]->start, scale.live); start <= scale.streamEnd)
            slots.push_back({index, start, scale.x(start)});
    }
    return slots;
}

MarkerStrip::Views MarkerStrip::fill(const std::vector<Slot>& slots, const MarkerScale& scale)
{
    // Keyed by the marker's address, so a view is reused only for the same marker object, not for
    // an equal one.
    std::unordered_map<const Marker*, std::shared_ptr<MarkerDisplay>> spare;
    for (const auto& view : _views)
        spare.emplace(view->marker().get(), view);

    Views views;
    for (const auto& slot : slots) {
        const auto& marker = _markers[slot.index];
        // Extracting removes the entry, so what remains in `spare` afterwards are the views
        // without a slot.
        const auto kept = spare.extract(marker.get());
        views.push_back(kept ? kept.mapped() : makeView(marker));
    }

    // A view that loses the focus is news for the host, which may answer with other markers. So the strip
    // is in order before any view comes or goes, and from here on only local lists are walked.
    _views = views;
    Views gone;
    for (const auto& [marker, view] : spare)
        gone.push_back(view);
    drop(gone);
    // A handler has changed the views in the meantime, so these slots are out of date and must not
    // be applied.
    if (_views != views)
        return {};

    for (std::size_t place = 0; place < views.size(); ++place) {
        const auto& view = views[place];
        view->setX(std::max(slots[place].x, 0.0));
        view->setAvailable(view->marker()->available && slots[place].start <= scale.latestSeek);
        // Only a view without a parent is added; a kept one is never taken out and put back.
        if (!view->parent())
            adopt(view, slots[place].index, static_cast<int>(place));
    }
    return views;
}

void MarkerStrip::adopt(const std::shared_ptr<MarkerDisplay>& view, std::size_t index, int depth)
{
    view->setName("marker_" + std::to_string(index));
    view->touchMode = _touchMode;
    // The index counts all the strip's markers, not just those shown, so a marker's tab position
    // holds as the window moves: index 2 in the key strip gives 62.
    view->registerAccessibleComponent(_firstTabIndex + static_cast<std::uint32_t>(index));
    addChildAt(view, std::min(depth, childCount()));
}

void MarkerStrip::drop(const Views& views)
{
    for (const auto& view : views) {
        // Destroyed while still a child, so that its hide event leaves from within the strip.
        view->destroy();
        removeChild(view);
    }
}

int KeyStrip::HEIGHT()
{
    return KeyMarker::HEIGHT() + MarkerDisplay::POINTER_HEIGHT();
}

KeyStrip::KeyStrip()
    : MarkerStrip(FIRST_KEY_TAB_INDEX)
{
}

std::shared_ptr<MarkerDisplay> KeyStrip::makeView(std::shared_ptr<const Marker> marker) const
{
    return runtime::make<KeyMarker>(std::move(marker));
}

void KeyStrip::place(const MarkerScale& scale)
{
    auto shown = slots(scale);
    // The right end is exclusive: on a bar 500 wide, x = 499 stays and x = 500 goes.
    std::erase_if(shown,
        [&](const Slot& slot) { return slot.start < scale.earliestSeek || slot.x < 0 || slot.x >= scale.width; });
    for (const auto& view : fill(shown, scale))
        view->update();
}

ChapterStrip::ChapterStrip()
    : MarkerStrip(FIRST_CHAPTER_TAB_INDEX)
{
}

void ChapterStrip::setSelectedColours(runtime::Colour colour, runtime::Colour foreColour)
{
    _selectedColour = colour;
    _selectedForeColour = foreColour;
}

std::shared_ptr<MarkerDisplay> ChapterStrip::makeView(std::shared_ptr<const Marker> marker) const
{
    return runtime::make<ChapterMarker>(std::move(marker), _selectedColour, _selectedForeColour);
}

void ChapterStrip::place(const MarkerScale& scale)
{
    const auto all = slots(scale);
    std::vector<Slot> shown;
    // Where the chapter after each one starts, shown or not; NaN for the last.
    std::vector<double> nextX;
    for (auto slot = all.begin(); slot != all.end(); ++slot) {
        const double next = slot + 1 == all.end() ? runtime::NaN : slot[1].x;
        // With starts at -80, -20 and 150, the first is skipped because its successor is at -20;
        // the second stays and `fill` moves it to 0. For the last chapter NaN makes the second
        // test false, so only the right end can rule it out.
        if (slot->x >= scale.width || next < LEAST_SECOND_CHAPTER_X)
            continue;
        shown.push_back(*slot);
        nextX.push_back(next);
    }

    const auto views = fill(shown, scale);
    // If `fill` gave up, there are no views and nothing is done; otherwise `views` and `nextX`
    // match place by place.
    for (std::size_t place = 0; place < views.size(); ++place) {
        const bool isLast = std::isnan(nextX[place]);
        // The cast holds because `makeView` creates nothing but chapter markers here. A successor
        // at 200 ends this chapter at 199, which leaves the gap.
        finish(static_cast<ChapterMarker&>(*views[place]), isLast ? scale.width : nextX[place] - CHAPTER_GAP, isLast,
            scale);
    }
}

} // namespace player
