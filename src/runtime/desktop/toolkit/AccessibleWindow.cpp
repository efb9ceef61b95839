/*
 * Presents the window to Qt's accessibility layer as the parent of a flat list of nodes. The
 * children, their count and their indices all come from the bridge's node list, which is read
 * again on each call. An index is therefore good only until that list changes.
 */
#include "runtime/desktop/toolkit/AccessibleWindow.h"

#include "runtime/desktop/toolkit/AccessibleNode.h"
#include "runtime/desktop/toolkit/ScreenReaderBridge.h"

#include <QCoreApplication>
#include <QWindow>

namespace runtime {

AccessibleWindow::AccessibleWindow(ScreenReaderBridge& bridge)
    : QAccessibleObject(&bridge.window())
    , _bridge(bridge)
{
}

QWindow* AccessibleWindow::window() const
{
    return &_bridge.window();
}

QAccessibleInterface* AccessibleWindow::parent() const
{
    return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
}

QList<QAccessibleInterface*> AccessibleWindow::children() const
{
    const auto nodes = _bridge.nodes();
    return {nodes.begin(), nodes.end()};
}

QAccessibleInterface* AccessibleWindow::child(int index) const
{
    // An index out of range gives null.
    return children().value(index);
}

QAccessibleInterface* AccessibleWindow::childAt(int x, int y) const
{
    QAccessibleInterface* topmost = nullptr;
    // The search does not stop at the first hit: where children overlap, the last in the list
    // counts as the topmost.
    for (auto* child : children()) {
        if (child->rect().contains(x, y))
            topmost = child;
    }
    return topmost;
}

QAccessibleInterface* AccessibleWindow::focusChild() const
{
    return _bridge.focusedNode();
}

int AccessibleWindow::childCount() const
{
    return static_cast<int>(children().size());
}

int AccessibleWindow::indexOfChild(const QAccessibleInterface* child) const
{
    // An interface that is not among the children gives -1.
    return static_cast<int>(children().indexOf(child));
}

QString AccessibleWindow::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? window()->title() : QString();
}

QRect AccessibleWindow::rect() const
{
    return window()->geometry();
}

QAccessible::State AccessibleWindow::state() const
{
    QAccessible::State state;
    state.active = window()->isActive();
    state.invisible = !window()->isVisible();
    state.sizeable = true;
    return state;
}

} // namespace runtime
