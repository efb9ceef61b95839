#pragma once

#include "runtime/display/Sprite.h"

namespace player {

class MarkerDisplay;
class SeekBar;
struct Marker;

/// A marker's time in the units of the time data. Live ones may be given as seconds of the day.
double onTimeline(double markerTime, bool live);

/// The timeline on which markers are placed, for the length of one layout.
struct MarkerScale {
    /// In whole pixels, and not held to the bar.
    double x(double time) const;

    const SeekBar& seekBar;
    double width;
    bool live;
    double earliestSeek;
    double latestSeek;
    double streamEnd;
    double currentTime;
};

/// A row of the markers bar. It has a view for each of its markers that falls on the bar, and keeps that
/// view for as long as it does: a moving window takes neither the focus nor a press away.
class MarkerStrip : public runtime::Sprite {
public:
    using Markers = std::vector<std::shared_ptr<const Marker>>;

    /// In the order of their starts. The views come with the next `place`.
    void setMarkers(Markers markers);
    virtual void place(const MarkerScale& scale) = 0;
    void removeViews();

    bool empty() const { return _views.empty(); }
    /// Null unless the node is one of the strip's views.
    std::shared_ptr<MarkerDisplay> find(const runtime::EventDispatcher* node) const;
    void setTouchMode(bool touchMode);

protected:
    using Views = std::vector<std::shared_ptr<MarkerDisplay>>;

    /// Where a marker belongs.
    struct Slot {
        std::size_t index;
        double start;
        double x;
    };

    explicit MarkerStrip(std::uint32_t firstTabIndex);
    void onCreated() override;

    virtual std::shared_ptr<MarkerDisplay> makeView(std::shared_ptr<const Marker> marker) const = 0;
    /// For the markers that start before the stream's end.
    std::vector<Slot> slots(const MarkerScale& scale) const;
    /// Leaves the strip with one view for each slot, and gives them in that order.
    Views fill(const std::vector<Slot>& slots, const MarkerScale& scale);

private:
    void adopt(const std::shared_ptr<MarkerDisplay>& view, std::size_t index, int depth);
    void drop(const Views& views);

    const std::uint32_t _firstTabIndex;
    Markers _markers;
    Views _views;
    bool _touchMode = false;
};

class KeyStrip final : public MarkerStrip {
public:
    static int HEIGHT();

    KeyStrip();
    void place(const MarkerScale& scale) override;

private:
    std::shared_ptr<MarkerDisplay> makeView(std::shared_ptr<const Marker> marker) const override;
};

/// Each chapter reaches to the next. Of those that began before the bar's left end, the last stays there.
class ChapterStrip final : public MarkerStrip {
public:
    ChapterStrip();

    /// For the views that are made from now on.
    void setSelectedColours(runtime::Colour colour, runtime::Colour foreColour);
    void place(const MarkerScale& scale) override;

private:
    std::shared_ptr<MarkerDisplay> makeView(std::shared_ptr<const Marker> marker) const override;

    runtime::Colour _selectedColour;
    runtime::Colour _selectedForeColour;
};

} // namespace player
