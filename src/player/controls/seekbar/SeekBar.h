#pragma once

#include "core/EventHandler.h"
#include "player/kit/AccessibleSprite.h"
#include "player/kit/UXConstants.h"
#include "runtime/display/Shape.h"

namespace player {

/// On the seek bar, whose `seekTime` says where the viewer wants to go.
class SeekBarEvent final : public runtime::Event {
public:
    static constexpr std::string_view SEEK = "seekBar.seek";

    using Event::Event;
};

/// The time bar: what has been played, what can be reached, and a thumb that the pointer drags. Under
/// the pointer it asks for a tip with a `SeekTipEvent`.
///
/// Times are seconds, from the start on demand and since 1970 when live. They are NaN until they are set.
class SeekBar : public AccessibleSprite {
public:
    static double HEIGHT();
    static double TRACK_HEIGHT();

    std::string name() const override;

    /// The times at the two ends.
    double min() const { return _min; }
    void setMin(double time) { changeTime(_min, time); }
    double max() const { return _max; }
    void setMax(double time) { changeTime(_max, time); }
    /// The latest time that can be sought; `max` while it is not set.
    double seekMax() const;
    void setSeekMax(double time) { changeTime(_seekMax, time); }
    double value() const { return _value; }
    void setValue(double time) { changeTime(_value, time); }
    /// The time under the thumb.
    double seekTime() const { return _seekTime; }

    /// Only an active bar shows tips and seeks.
    bool active() const { return _active; }
    void setActive(bool active);
    void setProgressColour(runtime::Colour colour) { changeProperty(_progressColour, colour, _changedColour); }
    /// The times shown gain the summer-time hour when both hold.
    void adjustForBSTime(bool isLive, bool isBSTime) { _addsSummerHour = isLive && isBSTime; }

    /// Where a time lies on the bar, by default between its ends. `minX` when there is no telling.
    double calculateX(double time, double minX = runtime::NaN, double maxX = runtime::NaN) const;

    /// These concern the seek tip: the bar has no other.
    void showToolTip() override;
    void hideToolTip() override;
    void destroy() override;

protected:
    void onCreated() override;
    void commitProperties() override;

    /// The point that the tip and a drag follow.
    virtual double pointerX() const;
    void onMouseOver();
    void onMouseOut() { hideToolTip(); }
    virtual void onMouseMove();
    virtual void onMouseDown();

    /// Brings the regions, the thumb, `seekTime` and the tip into step.
    void setupCurrentValue();
    bool canSeek() const { return _active && hasRange(); }
    void doSeek(std::string_view action);
    std::string timecode(double time, bool includeSeconds) const;

    /// The thumb follows `pointerX` instead of the value.
    bool _dragging = false;

private:
    void changeTime(double& field, double time);
    bool hasRange() const;
    double timeAt(double x) const;
    double snappedToEnd(double x) const;

    void drawThumb();
    void fillRegions();
    void layout();
    void placeThumb(double x);

    void listenToHitArea();
    void onDrag();
    void onRelease(const runtime::PointerEvent& release);
    void swallow(runtime::Event& event) { event.stopImmediatePropagation(); }

    /// The three regions and the hit area are unit squares, stretched.
    const std::shared_ptr<runtime::Shape> _track = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Shape> _seekable = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Shape> _progress = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Shape> _thumb = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Sprite> _hitArea = runtime::make<runtime::Sprite>();
    /// On the hit area, or during a drag on the stage.
    core::EventHandler _pointerListeners;

    double _min = runtime::NaN;
    double _max = runtime::NaN;
    double _seekMax = runtime::NaN;
    double _value = runtime::NaN;
    double _seekTime = runtime::NaN;
    runtime::Colour _progressColour = UXConstants::COLOUR_LIGHT_GREY;
    bool _active = false;
    bool _addsSummerHour = false;
    bool _mouseOver = false;
    bool _dragged = false;
    bool _changedTimes = false;
    bool _changedColour = false;
};

} // namespace player
