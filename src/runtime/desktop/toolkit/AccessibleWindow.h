/*
 * Declares the window's accessible interface, which takes the title, place and state from the
 * window itself, and the children and the focus from the bridge.
 */
#pragma once

#include <QAccessibleObject>

namespace runtime {

class ScreenReaderBridge;

/// The window as a screen reader sees it.
class AccessibleWindow final : public QAccessibleObject {
public:
    explicit AccessibleWindow(ScreenReaderBridge& bridge);

    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Window; }
    QAccessible::State state() const override;

private:
    // The list is built for each call and does not own the nodes.
    QList<QAccessibleInterface*> children() const;

    // Held by reference, so the bridge must outlive this object.
    ScreenReaderBridge& _bridge;
};

} // namespace runtime
