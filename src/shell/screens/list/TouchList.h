#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "shell/screens/list/ITouchListItemRenderer.h"

namespace shell {

/// A list that is dragged up and down, coasts, and springs back from beyond its ends. A tap on an item, while the
/// list is at rest, bubbles up as `ListItemEvent::ITEM_SELECTED`. Distances are plain pixels, and speeds are pixels
/// per tick.
class TouchList : public runtime::Sprite {
public:
    static constexpr auto TICK = 33ms;
    static constexpr double ITEM_GAP = 15;
    /// A press that moves further than this is a drag.
    static constexpr double DRAG_THRESHOLD = 40;

    TouchList(double width, double height);

    /// The index of the first item of the right-hand column; 0 means one column. It counts from the next `resize`.
    int split() const { return _split; }
    void setSplit(int split) { _split = split; }
    void resize(double width, double height);

    /// Does nothing before the list has been given a parent.
    void addListItem(const std::shared_ptr<ITouchListItemRenderer>& item);
    /// The other items stay where they are.
    void removeListItem(int index);
    /// Also stops the list for good.
    void removeListItems();
    void destroy();

protected:
    void onCreated() override;

private:
    /// The scroll bar fades by one step for each tick.
    static constexpr int BAR_OPAQUE = 10;

    /// From the pointer going down to its release.
    struct Press {
        double firstY;
        double lastY;
        double listY;
        double diffY = 0;
        bool isDragging = false;
    };

    void start();
    void drawBackgrounds();
    void drawScrollBar();
    void layOutItems();

    void onRollOver(const runtime::PointerEvent& event);
    void onPress();
    void onMove();
    void onRelease();
    double resisted(double y) const;
    double lowestY() const { return std::min(0.0, _listHeight - _contentHeight); }

    void onItemPressed(ListItemEvent& event);
    void onItemSelected(ListItemEvent& event);
    void cancelTap();

    void keepTicking();
    void onTick();
    void springBack();
    void coast();
    void fadeScrollBar(bool moving);
    void setScrollBarSteps(int steps);
    bool isAtRest() const { return _scrollBarSteps == 0; }
    bool isDragging() const { return _press && _press->isDragging; }

    const std::shared_ptr<runtime::Shape> _hitArea = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Sprite> _content = runtime::make<runtime::Sprite>();
    const std::shared_ptr<runtime::Sprite> _scrollBar = runtime::make<runtime::Sprite>();
    std::vector<std::shared_ptr<ITouchListItemRenderer>> _items;
    int _split = 0;
    double _listWidth;
    double _listHeight;
    double _contentHeight = 0;

    /// Nothing before the start and after the end.
    std::optional<runtime::Milliseconds> _tickingSince;
    runtime::Timeout _timer;
    std::optional<Press> _press;
    double _inertiaY = 0;
    int _scrollBarSteps = 0;
    std::shared_ptr<ITouchListItemRenderer> _tapItem;
    /// The tapped item waits for the next tick to be armed.
    bool _tapEnabled = false;
};

} // namespace shell
