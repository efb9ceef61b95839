#pragma once

#include "core/EventHandler.h"
#include "player/controls/BarMediator.h"

namespace player {

class ChapterStrip;
class KeyStrip;
class MarkerDisplay;
class SeekBarMediator;
class SeekRequestEvent;
class TooltipMouseEvent;

/// Owns the markers bar: the host's key moments and chapters in two strips, on the seek bar's scale.
/// Choosing one seeks to it. On request it also tells the host when playback reaches a start or an end.
///
/// The host's list is sorted in place, and its elements have their kinds rewritten and carry the flags
/// "startFired" and "endFired".
class MarkersMediator final : public BarMediator {
public:
    static constexpr std::string_view COMPONENT_NAME = "Vantor.markers";
    /// A plain event on the view.
    static constexpr std::string_view HEIGHT_CHANGED = "heightChanged";

    using BarMediator::BarMediator;

    void start() override;
    void destroy() override;

    std::string componentName() const override { return std::string(COMPONENT_NAME); }
    /// Its owner gives it the seek bar's x and width. The markers' `SeekTipEvent`s bubble through it.
    std::shared_ptr<ObservableSprite> observableSprite() const override { return _container; }

    /// Whether the strip of key moments, and that of chapters, is on show.
    bool showingMarkers() const;
    bool showingChapters() const;

protected:
    void onCreated() override;
    void bind() override;
    void setupView() override;
    void setVisibility() override;

    void onUIOptionsChange() override;
    void onResize() override { needToSetupView(); }
    void onDPIchange() override { needToSetupView(); }
    void onTimeDataBinding(const std::shared_ptr<TimeData>& timeData) override;
    void onReset() override;

private:
    void onSeekBarFound(const std::shared_ptr<SeekBarMediator>& seekBar);
    void onMarkersBinding(const std::shared_ptr<runtime::List>& markers);
    bool suppresses(std::string_view kind, std::string_view synonym) const;
    void removeViews();

    bool enabled() const;
    bool hasMarkers() const;
    bool hasWork() const;
    bool isSignificant(const TimeData& timeData) const;
    double markerColour() const;
    double markerForeColour() const;

    void placeStrips();
    void stackStrips();

    void onMarkerClick(const runtime::Event& click);
    void onTipPress(const TooltipMouseEvent& press);
    void choose(const runtime::EventDispatcher* node);
    void seekTo(MarkerDisplay& view);

    void reportProgress();
    void reportOnce(const runtime::Value& element, double time, std::string_view flag, std::string_view hostEvent);
    void onSeekRequest(const SeekRequestEvent& request);
    void rearmProgress();

    std::shared_ptr<ObservableSprite> _container;
    std::shared_ptr<KeyStrip> _keyStrip;
    std::shared_ptr<ChapterStrip> _chapterStrip;
    std::shared_ptr<RequireResolver> _seekBarRequest;
    std::weak_ptr<SeekBarMediator> _seekBarMediator;
    std::vector<core::EventHandler> _listeners;

    std::shared_ptr<runtime::List> _allMarkers;
    /// In touch mode, the view that was pressed once.
    std::weak_ptr<MarkerDisplay> _focusedMarker;
    /// The latest time, however small its step. NaN from a seek or a stop until the next one comes.
    double _progressTime = runtime::NaN;
    /// The elements that were reported at that time, each with the flag that it set.
    std::vector<std::pair<runtime::Value, std::string_view>> _latestReports;

    /// As last taken from the look options.
    std::shared_ptr<runtime::List> _suppressMarkerKinds = std::make_shared<runtime::List>();
    double _highlightColour = runtime::NaN;
    double _highlightForeColour = runtime::NaN;
};

} // namespace player
