#pragma once

#include "runtime/display/Accessibility.h"

#include <QAccessible>
#include <memory>

namespace runtime {

class DisplayObject;
class ScreenReaderBridge;

/// One node of the stage as a screen reader sees it. It does not keep the node alive.
class AccessibleNode final : public QAccessibleInterface,
                             private QAccessibleActionInterface,
                             private QAccessibleValueInterface {
public:
    /// A node that speaks for itself or takes typing, and one that only shows some text.
    static bool isControl(const DisplayObject& node);
    static bool isText(const DisplayObject& node);
    /// Shown, and not faded out to nothing.
    static bool isOnScreen(const DisplayObject& node);

    AccessibleNode(ScreenReaderBridge& bridge, const std::shared_ptr<DisplayObject>& node);

    std::shared_ptr<DisplayObject> node() const { return _node.lock(); }
    void announce(QAccessible::Event type);
    /// Announces whatever differs from the last time.
    void announceChanges();
    /// The reader is told the value as a number; the words of it come with the description.
    void announceValue();

    bool isValid() const override { return !_node.expired(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return answers().role; }
    QAccessible::State state() const override { return answers().state; }
    void* interface_cast(QAccessible::InterfaceType type) override;

private:
    struct Answers {
        QString name;
        QString description;
        QString value;
        QString action;
        std::optional<AccessibleRange> range;
        QAccessible::Role role = QAccessible::Grouping;
        QAccessible::State state;
    };

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override;
    /// A reader moves a slider with the control's own keys, as a user does.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return {}; }

    static Answers ask(const DisplayObject& node);
    Answers answers() const;

    ScreenReaderBridge& _bridge;
    std::weak_ptr<DisplayObject> _node;
    Answers _announced;
};

} // namespace runtime
