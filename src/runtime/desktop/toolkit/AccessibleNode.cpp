/*
 * Gives Qt's accessibility layer the role, name, description, value, state, bounds and default
 * action of one display node. Most questions go through answers(), which asks the live node afresh
 * each time by way of ask(). Only the answers last announced are kept, for announceChanges() to
 * compare with. Lines of one text are gathered under the first of them by linesLedBy(), for the
 * words as well as the bounds. The node is held weakly, and one that is gone gives default
 * answers.
 */
#include "runtime/desktop/toolkit/AccessibleNode.h"

#include "runtime/desktop/DesktopLoop.h"
#include "runtime/desktop/toolkit/ScreenReaderBridge.h"
#include "runtime/display/Container.h"
#include "runtime/display/InputField.h"
#include "runtime/display/TextBlock.h"
#include "runtime/display/painting/Canvas.h"

#include <QWindow>
#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// The child number by which MSAA means the object as a whole and not one of its parts.
constexpr std::uint32_t ITSELF = 0;

// Qt's roles are the same numbers.
static_assert(QAccessible::Button == msaa::ROLE_PUSH_BUTTON && QAccessible::Slider == msaa::ROLE_SLIDER);

QString textOf(const std::optional<std::string>& text)
{
    return QString::fromStdString(text.value_or(""));
}

/// A text is laid out line by line, and read as a whole: a sentence broken over two lines is still one
/// sentence to a listener. Its first line stands for it, and finds the rest among the siblings that
/// follow. A line that goes on from the one before it stands for nothing.
std::vector<std::shared_ptr<TextLine>> linesLedBy(const DisplayObject& node)
{
    const auto* first = dynamic_cast<const TextLine*>(&node);
    const auto parent = node.parent();
    if (!first || !parent)
        return {};
    const auto& siblings = parent->children();
    auto at = std::ranges::find(siblings, &node, &std::shared_ptr<DisplayObject>::get);
    // Take siblings A1, A2 and B1, where the first two share a text. A1 leads A1 and A2, A2 leads
    // nothing, and B1 leads only itself.
    if (at != siblings.begin()) {
        const auto* previous = dynamic_cast<const TextLine*>(std::prev(at)->get());
        if (previous && previous->sharesTextWith(*first))
            return {};
    }
    std::vector<std::shared_ptr<TextLine>> lines;
    for (; at != siblings.end(); ++at) {
        auto line = std::dynamic_pointer_cast<TextLine>(*at);
        if (!line || !line->sharesTextWith(*first))
            break;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The result is empty for a node that is neither a TextField nor the first line of a text. By this
// isText() passes over the lines that merely go on.
std::string shownText(const DisplayObject& node)
{
    if (const auto* field = dynamic_cast<const TextField*>(&node))
        return field->text();
    std::string text;
    for (const auto& line : linesLedBy(node))
        text += line->text();
    return text;
}

/// A text's box takes in all its lines.
Rectangle boundsOf(const DisplayObject& node)
{
    auto bounds = node.stageBounds();
    for (const auto& line : linesLedBy(node))
        bounds = bounds.united(line->stageBounds());
    return bounds;
}

/// A reader has no word for "none", and would say "nan".
QVariant numberOf(double value)
{
    return std::isnan(value) ? 0.0 : value;
}

} // namespace

bool AccessibleNode::isControl(const DisplayObject& node)
{
    const auto* control = dynamic_cast<const InteractiveObject*>(&node);
    return control
        && (control->accessibilityProperties() || control->accessibilityImplementation()
            || dynamic_cast<const InputField*>(control));
}

bool AccessibleNode::isText(const DisplayObject& node)
{
    return !shownText(node).empty();
}

bool AccessibleNode::isOnScreen(const DisplayObject& node)
{
    // Faded out to nothing, a node still shows as far as the tree is concerned.
    for (auto above = node.parent(); above; above = above->parent()) {
        // One ancestor at zero hides all that lies beneath it, whatever the node's own alpha.
        if (above->alpha() <= 0)
            return false;
    }
    return node.alpha() > 0 && node.showing();
}

AccessibleNode::AccessibleNode(ScreenReaderBridge& bridge, const std::shared_ptr<DisplayObject>& node)
    : _bridge(bridge)
    , _node(node)
{
}

// The sources are asked from the weakest to the strongest, and the later ones overwrite the
// earlier: first the node's own text and focus, then its accessibility properties, then its
// accessibility implementation.
AccessibleNode::Answers AccessibleNode::ask(const DisplayObject& node)
{
    Answers answers;
    answers.state.invisible = !isOnScreen(node);
    if (const auto* field = dynamic_cast<const InputField*>(&node)) {
        answers.role = QAccessible::EditableText;
        answers.value = textOf(shownText(node));
        answers.state.editable = true;
        answers.state.passwordEdit = field->secret();
    } else if (isText(node)) {
        answers.role = QAccessible::StaticText;
        answers.name = textOf(shownText(node));
    }

    const auto* control = dynamic_cast<const InteractiveObject*>(&node);
    if (!control)
        return answers;
    answers.state.focused = control->hasFocus();
    // A control that has the focus counts as focusable even if it is no tab stop.
    answers.state.focusable = control->isTabStop() || control->hasFocus();
    if (const auto& properties = control->accessibilityProperties()) {
        answers.name = textOf(properties->name);
        answers.description = textOf(properties->description);
    }
    if (const auto implementation = control->accessibilityImplementation()) {
        // Only the name falls back on what was found before. The value, range, action and role are
        // taken from the implementation as they come, so a value it does not give ends up empty.
        if (const auto name = implementation->get_accName(ITSELF))
            answers.name = textOf(name);
        answers.value = textOf(implementation->get_accValue(ITSELF));
        answers.range = implementation->get_accRange(ITSELF);
        answers.action = textOf(implementation->get_accDefaultAction(ITSELF));
        answers.role = static_cast<QAccessible::Role>(implementation->get_accRole(ITSELF));
        const auto state = implementation->get_accState(ITSELF);
        answers.state.disabled = (state & msaa::STATE_UNAVAILABLE) != 0;
        answers.state.focused = (state & msaa::STATE_FOCUSED) != 0;
        answers.state.focusable = (state & (msaa::STATE_FOCUSABLE | msaa::STATE_FOCUSED)) != 0;
    }
    return answers;
}

// If the node is gone or ask() throws, the defaults stand whole, because the assignment waits for
// ask() to return. With the value "3 of 10" and the description "Volume", the description becomes
// "3 of 10 Volume"; the value itself stays as it was.
AccessibleNode::Answers AccessibleNode::answers() const
{
    Answers answers;
    if (const auto node = _node.lock())
        _bridge.loop().runGuarded([&] { answers = ask(*node); });
    // The desktop knows only numbers as values, so one in words is spoken with the description.
    if (!answers.value.isEmpty())
        answers.description = (answers.value + " " + answers.description).trimmed();
    return answers;
}

void AccessibleNode::announce(QAccessible::Event type)
{
    QAccessibleEvent event(this, type);
    QAccessible::updateAccessibility(&event);
}

void AccessibleNode::announceValue()
{
    QAccessibleValueChangeEvent event(this, currentValue());
    QAccessible::updateAccessibility(&event);
}

void AccessibleNode::announceChanges()
{
    // The new answers are stored before anything is announced, so a call that came in during an
    // announcement would not repeat it. The first call compares with the defaults, and thus
    // announces a name that is not empty.
    const auto before = std::exchange(_announced, answers());
    if (before.name != _announced.name)
        announce(QAccessible::NameChanged);
    if (before.description != _announced.description)
        announce(QAccessible::DescriptionChanged);
    if (before.state.disabled != _announced.state.disabled) {
        // The event says which flags have changed, not what they are now. The flag is therefore
        // set for a control that was enabled as well as for one that was disabled.
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

QWindow* AccessibleNode::window() const
{
    return &_bridge.window();
}

QAccessibleInterface* AccessibleNode::parent() const
{
    // The reader sees a flat tree: a node's parent is the bridge's root, not its container on the
    // stage.
    return _bridge.root();
}

QString AccessibleNode::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        return answers().name;
    case QAccessible::Description:
        return answers().description;
    case QAccessible::Value:
        return answers().value;
    default:
        return {};
    }
}

QRect AccessibleNode::rect() const
{
    // The stage counts in device pixels, Qt in logical units. At a ratio of 2, a box at (100, 40)
    // of 60 by 20 becomes (50, 20) of 30 by 10 in the window, and is then moved to its place on
    // the screen. Fractions are rounded outwards, so the box is never cut short.
    const auto node = _node.lock();
    const auto box = node ? toQt(boundsOf(*node)) : QRectF();
    const double ratio = window()->devicePixelRatio();
    return QRectF(window()->mapToGlobal(box.topLeft() / ratio), box.size() / ratio).toAlignedRect();
}

void* AccessibleNode::interface_cast(QAccessible::InterfaceType type)
{
    // The caller gets a bare pointer, so the cast to the exact base has to happen here: with
    // several bases, their addresses differ from that of this object.
    switch (type) {
    case QAccessible::ActionInterface:
        return static_cast<QAccessibleActionInterface*>(this);
    case QAccessible::ValueInterface:
        // Without a range there is no number to tell, and the reader is not offered the value
        // interface.
        return answers().range ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    default:
        return nullptr;
    }
}

QStringList AccessibleNode::actionNames() const
{
    const auto action = answers().action;
    return action.isEmpty() ? QStringList() : QStringList{action};
}

void AccessibleNode::doAction(const QString& name)
{
    const auto control = std::dynamic_pointer_cast<InteractiveObject>(node());
    // The name is compared with the action of this moment, so a request for one that the control
    // no longer offers is dropped.
    if (!control || !control->accessibilityImplementation() || name != answers().action)
        return;
    // The action may take down the window, and this object with it.
    auto* implementation = control->accessibilityImplementation().get();
    _bridge.loop().post(Callback<>{implementation, [implementation] { implementation->accDoDefaultAction(ITSELF); }});
}

QVariant AccessibleNode::currentValue() const
{
    // The range may have gone since interface_cast() handed out this interface, hence the default.
    return numberOf(answers().range.value_or(AccessibleRange()).current);
}

QVariant AccessibleNode::maximumValue() const
{
    return numberOf(answers().range.value_or(AccessibleRange()).maximum);
}

QVariant AccessibleNode::minimumValue() const
{
    return numberOf(answers().range.value_or(AccessibleRange()).minimum);
}

} // namespace runtime
