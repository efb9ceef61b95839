#pragma once

#include "runtime/base/Replacement.h"
#include "runtime/display/Accessibility.h"

#include <QAccessible>
#include <vector>

namespace runtime {

class AccessibleNode;
class DesktopLoop;
class InteractiveObject;
class Stage;

/// Shows a stage to the desktop's screen reader, as a window with a flat list of its accessible nodes.
/// Until a reader asks, it does no work.
class ScreenReaderBridge final : public Object, private Accessibility {
public:
    ScreenReaderBridge(DesktopLoop& loop, QWindow& window, std::shared_ptr<Stage> stage);
    ~ScreenReaderBridge() override;

    DesktopLoop& loop() const { return _loop; }
    QWindow& window() const { return _window; }
    QAccessibleInterface* root() const;
    /// In tree order: those on screen, and the one with the focus.
    std::vector<AccessibleNode*> nodes();
    /// Null when no accessible node has the focus.
    AccessibleNode* focusedNode();

    /// The window gained or lost the desktop's focus.
    void noteWindowActive();

protected:
    void onCreated() override;

private:
    bool supported() const override { return true; }
    bool active() const override { return QAccessible::isActive(); }
    void sendEvent(DisplayObject& source, std::uint32_t childId, std::uint32_t eventType) override;
    void updateProperties() override;

    void collect(const std::shared_ptr<DisplayObject>& node, bool insideControl, std::vector<AccessibleNode*>& found);
    AccessibleNode* nodeFor(const std::shared_ptr<DisplayObject>& node);
    void announceFocus();

    DesktopLoop& _loop;
    QWindow& _window;
    const std::shared_ptr<Stage> _stage;
    Replacement<Accessibility> _installed{*this};
    /// Qt owns these, and frees them when it is told their ids.
    QAccessible::Id _root = 0;
    std::vector<AccessibleNode*> _known;
    /// What the reader was last told that the window holds.
    std::vector<QAccessible::Id> _announced;
};

} // namespace runtime
