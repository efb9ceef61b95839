#pragma once

#include "player/kit/BaseButton.h"
#include "runtime/base/Timeout.h"
#include "runtime/display/Shape.h"

namespace player {

struct Marker;

/// The view of one marker. While it is highlighted it asks for a tip with a `SeekTipEvent`. It reports
/// its clicks; what they do is up to its owner.
class MarkerDisplay : public BaseButton {
public:
    static int POINTER_HEIGHT() { return scaled(5); }
    static int POINTER_WIDTH() { return scaled(9); }

    explicit MarkerDisplay(std::shared_ptr<const Marker> marker);

    const std::shared_ptr<const Marker>& marker() const { return _marker; }
    /// A tip that shows moves along.
    void setX(double x) override;

    /// Whether it holds the playhead.
    bool selected() const { return _selected; }
    virtual void setSelected(bool selected) { changeProperty(_selected, selected, _changedLook); }
    /// A view that is not available is dimmed and does not light up, but still has its tip.
    bool available() const { return _available; }
    void setAvailable(bool available) { changeProperty(_available, available, _changedLook); }
    virtual bool canShowTip() const { return true; }

    /// Does nothing in touch mode, where only `highlightOnClick` highlights.
    void highlight() override;
    void highlightOnClick();
    void unhighlight() override;
    /// Commits at once.
    void update() { commitProperties(); }
    /// Takes its tip with it.
    void destroy() override;

    bool touchMode = false;

protected:
    static int scaled(double designSize);

    void onCreated() override;
    void commitProperties() override;
    void onMouseClick() override;

    /// Sets the view's own size for the DPI multiplier.
    virtual void applySize() = 0;
    /// Brings the children into step with the size and the state.
    virtual void draw() = 0;
    /// In the strip's coordinates.
    virtual double tipX() const { return x(); }
    virtual bool showNeedle() const { return false; }

    /// The marker's text, or its kind.
    std::string caption() const;
    bool hasDescription() const;
    bool lit() const { return isHighlighted() && _available; }
    double strength() const { return _available ? 1 : UNAVAILABLE_ALPHA; }
    /// Adds a unit square, to be placed with `stretch`.
    std::shared_ptr<runtime::Shape> addBlock(runtime::Colour colour, double alpha = 1);
    static void stretch(runtime::Shape& block, const runtime::Rectangle& area);

    bool _changedLook = false;

private:
    static constexpr double UNAVAILABLE_ALPHA = 0.6;
    /// A finger leaves the marker as it lands on the tip, which must still be there for the press.
    static constexpr auto TOUCH_TIP_DELAY = 10ms;

    std::string tipText() const;
    void hideTip();

    const std::shared_ptr<const Marker> _marker;
    runtime::Timeout _tipTimer;
    bool _selected = false;
    bool _available = true;
    bool _tipShows = false;
    bool _destroyed = false;
};

} // namespace player
