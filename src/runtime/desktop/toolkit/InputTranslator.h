#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/desktop/Window.h"
#include "runtime/display/InputEvents.h"

class QEvent;
class QInputMethodQueryEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QObject;
class QSinglePointEvent;
class QWindow;

namespace runtime {

class InputField;

/// Feeds a stage from the toolkit's pointer, key and input-method events, and opens its context menus.
class InputTranslator final : public Object {
public:
    InputTranslator(DesktopLoop& loop, QWindow& window, std::shared_ptr<Stage> stage, WindowRole role);
    ~InputTranslator() override;

    /// False for an event that is not input.
    bool translate(QEvent& event);

protected:
    void onCreated() override;

private:
    void onMove(const QSinglePointEvent& event);
    void onLeave();
    void onButton(const QMouseEvent& event, bool down);
    void noteDevice(const QSinglePointEvent& event);
    void press(Point position);
    void release(Point position);
    void finishTap();
    void onKey(const QKeyEvent& event, bool down);
    void sendKey(const KeyStroke& stroke, bool down);
    void openMenuOf(std::shared_ptr<InteractiveObject> node, Point position);
    Point positionOf(const QSinglePointEvent& event) const;

    std::shared_ptr<InputField> editedField() const;
    void answer(QInputMethodQueryEvent& query) const;
    void onFocusMoved();
    void onSoftKeyboardChanged();

    DesktopLoop& _loop;
    QWindow& _window;
    const std::shared_ptr<Stage> _stage;
    const WindowRole _role;
    /// The toolkit's connections end with it.
    std::unique_ptr<QObject> _context;
    std::unique_ptr<QMenu> _menu;
    std::optional<Point> _pointer;
    /// Runs from a press until it has lasted as long as a tap. A release that comes sooner waits for it.
    Timeout _shortestTap;
    std::optional<Point> _earlyRelease;
    bool _backKeyDown = false;
    bool _touching = false;
    bool _editing = false;
};

} // namespace runtime
