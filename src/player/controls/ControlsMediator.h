#pragma once

#include "core/EventHandler.h"
#include "player/context/ComponentMediator.h"
#include "runtime/base/Timeout.h"

namespace runtime {
class PointerEvent;
class Shape;
class Sprite;
} // namespace runtime

namespace player {

class BarMediator;
class ControlBarMediator;
class HoldingImageMediator;
class Invalidator;
class MarkersMediator;
class PlayerMediator;
class SeekBarMediator;
class SeekTipEvent;
class ToolTip;

/// The controls panel. It stacks the markers bar, the seek bar and the control bar at the bottom of the
/// display, shows only while one of them is visible and fades out with the last, shows their tips, and
/// tells the host its geometry.
///
/// A bar takes room while it may show, visible or not, so the panel keeps its size as the bars fade.
class ControlsMediator final : public ComponentMediator {
public:
    /// Of the panel in full screen.
    static double MAX_WIDTH();

    /// The caller puts the bars' views into the container.
    ControlsMediator(std::shared_ptr<ApplicationContext> context, std::shared_ptr<ObservableSprite> controlsContainer);

    std::string componentName() const override { return std::string(ApplicationContext::CONTROL_BAR); }
    std::shared_ptr<ObservableSprite> observableSprite() const override { return _panel; }

    void start() override;
    void destroy() override;

protected:
    void onCreated() override;
    void onResize() override { needLayout(); }
    void onDPIchange() override { needLayout(); }

private:
    /// Which bars may show, and the height that they take together.
    struct Stack {
        bool markers = false;
        bool seekBar = false;
        bool controlBar = false;
        double height = 0;
    };

    void onComponentsFound(const std::shared_ptr<PlayerMediator>& player,
        const std::shared_ptr<HoldingImageMediator>& poster, const std::shared_ptr<ControlBarMediator>& controlBar,
        const std::shared_ptr<SeekBarMediator>& seekBar, const std::shared_ptr<MarkersMediator>& markers);
    void followGeometry(const std::shared_ptr<runtime::EventDispatcher>& view);
    void followBar(const std::shared_ptr<BarMediator>& bar);
    core::EventHandler& listenTo(std::weak_ptr<runtime::EventDispatcher> source);

    void oweLayout() { _changedSize = true; }
    void needLayout();
    void needVisibilityPass();
    void commitProperties();

    void setSizeAndPosition();
    double fullScreenBottom(double margin) const;
    double pictureBottom() const;
    Stack stackBars(double width);
    void drawNeedle(double seekBarTop);
    void publish(const Stack& stack);

    void setVisibility();
    void fadeOut();
    void onFadedOut();

    void showTip(const SeekTipEvent& request);
    double tipTop(const SeekTipEvent& request) const;
    void hideTip();

    void onRollOver();
    void onRollOut(const runtime::PointerEvent& roll);
    void announceInactive();

    const std::shared_ptr<ObservableSprite> _panel;
    const std::shared_ptr<runtime::Shape> _background;
    /// The needle, which marks on the track where a tip points.
    const std::shared_ptr<runtime::Sprite> _currentTimeIndicator;
    const std::shared_ptr<ToolTip> _tip;
    std::weak_ptr<PlayerMediator> _player;
    std::weak_ptr<HoldingImageMediator> _poster;
    std::weak_ptr<MarkersMediator> _markers;
    std::weak_ptr<BarMediator> _seekBar;
    std::weak_ptr<BarMediator> _controlBar;

    std::shared_ptr<Invalidator> _invalidator;
    std::shared_ptr<RequireResolver> _requirement;
    std::vector<core::EventHandler> _listeners;
    /// On the stage, while a drag that left the panel goes on.
    core::EventHandler _releaseListener;
    runtime::Timeout _fadeoutTimeout;
    bool _changedSize = false;
    bool _changedVisibility = false;
    /// A fade has been asked for, so the panel's `visible` may not say how it looks.
    bool _tweening = false;
};

} // namespace player
