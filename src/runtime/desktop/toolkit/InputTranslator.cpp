/*
 * Turns the window's Qt events into input for the stage: pointer moves, presses, key strokes,
 * context menus and text from an input method. translate() sorts the events and tells whether it
 * took one. On a device screen, a press that does not come from a touch screen starts a timer, and
 * a release before its end waits in _earlyRelease. Meanwhile moves are only noted in _pointer,
 * until finishTap() delivers the release and catches up.
 */
#include "runtime/desktop/toolkit/InputTranslator.h"

#include "runtime/desktop/DesktopLoop.h"
#include "runtime/desktop/toolkit/KeyStrokes.h"
#include "runtime/desktop/toolkit/PopupMenu.h"
#include "runtime/display/InputField.h"
#include "runtime/display/Stage.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

namespace runtime {

namespace {

/// Views made for fingers overlook a press that ends at once, as that of a touchpad does.
constexpr auto SHORTEST_TAP = 50ms;

} // namespace

InputTranslator::InputTranslator(DesktopLoop& loop, QWindow& window, std::shared_ptr<Stage> stage, WindowRole role)
    : _loop(loop)
    , _window(window)
    , _stage(std::move(stage))
    , _role(role)
    , _context(std::make_unique<QObject>())
{
}

InputTranslator::~InputTranslator() = default;

void InputTranslator::onCreated()
{
    // Listening in the capture phase catches the events on their way to whichever node gains or
    // loses the focus.
    for (const auto type : {FocusEvent::IN, FocusEvent::OUT})
        _stage->addEventListener(type, {this, &InputTranslator::onFocusMoved}, Capture::Yes);

    // The connections hang on _context and end with it. The work itself is posted to the loop and
    // not done inside Qt's signal.
    const Callback<> changed{this, &InputTranslator::onSoftKeyboardChanged};
    for (const auto signal : {&QInputMethod::visibleChanged, &QInputMethod::keyboardRectangleChanged})
        QObject::connect(QGuiApplication::inputMethod(), signal, _context.get(), [=, this] { _loop.post(changed); });
}

bool InputTranslator::translate(QEvent& event)
{
    // Qt makes mouse events of the touches that are left alone.
    switch (event.type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        onMove(static_cast<QSinglePointEvent&>(event));
        return true;
    case QEvent::Leave:
        onLeave();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        onButton(static_cast<QMouseEvent&>(event), event.type() == QEvent::MouseButtonPress);
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        onKey(static_cast<QKeyEvent&>(event), event.type() == QEvent::KeyPress);
        return true;
    case QEvent::InputMethodQuery:
        answer(static_cast<QInputMethodQueryEvent&>(event));
        return true;
    case QEvent::InputMethod:
        // Only committed text is entered, not what is still being composed. Without an edited
        // field the text is dropped, yet the event counts as taken.
        if (const auto field = editedField())
            field->enter(static_cast<QInputMethodEvent&>(event).commitString().toStdString());
        return true;
    default:
        return false;
    }
}

void InputTranslator::onMove(const QSinglePointEvent& event)
{
    noteDevice(event);
    // Entering the window is reported twice.
    if (const auto position = positionOf(event); std::exchange(_pointer, position) != position && !_earlyRelease)
        _stage->input().movePointer(position);
}

void InputTranslator::onLeave()
{
    if (_touching)
        return;
    _pointer.reset();
    // While a release waits, the empty _pointer is the only record of the leaving, and finishTap()
    // passes it on afterwards.
    if (!_earlyRelease)
        _stage->input().leave();
}

void InputTranslator::onButton(const QMouseEvent& event, bool down)
{
    noteDevice(event);
    const auto position = positionOf(event);
    auto& input = _stage->input();
    if (event.button() == Qt::LeftButton)
        down ? press(position) : release(position);
    // An open menu would swallow the release that ends a drag.
    else if (event.button() == Qt::RightButton && down && !input.buttonDown())
        openMenuOf(input.targetAt(position), position);
    else if (event.button() == Qt::BackButton && _role == WindowRole::DeviceScreen)
        sendKey({.code = KeyCode::BACK}, down);
}

void InputTranslator::noteDevice(const QSinglePointEvent& event)
{
    _touching = event.deviceType() == QInputDevice::DeviceType::TouchScreen;
    _stage->input().setPointerDevice(_touching ? PointerDevice::Finger : PointerDevice::Mouse);
}

void InputTranslator::press(Point position)
{
    // A second press within the time limit first completes the tap before it, so the stage gets
    // press, release, press in the right order.
    finishTap();
    _pointer = position;
    _stage->input().pressPointer(position);
    if (_role == WindowRole::DeviceScreen && !_touching)
        _shortestTap.start(SHORTEST_TAP, {this, &InputTranslator::finishTap});
}

void InputTranslator::release(Point position)
{
    // A release 10 ms after the press waits out the remaining 40 ms. One after 80 ms finds the
    // timer done and goes straight through.
    if (_shortestTap.pending())
        _earlyRelease = position;
    else
        _stage->input().releasePointer(position);
}

void InputTranslator::finishTap()
{
    _shortestTap.cancel();
    // Cleared before the release is delivered, since moves are held back for as long as it is set.
    const auto position = std::exchange(_earlyRelease, std::nullopt);
    // With the button still down there is nothing to deliver, and the release goes straight
    // through when it comes.
    if (!position)
        return;
    _stage->input().releasePointer(*position);
    // Catch up with what the mouse did meanwhile.
    if (!_pointer)
        _stage->input().leave();
    else if (_pointer != position)
        _stage->input().movePointer(*_pointer);
}

void InputTranslator::onKey(const QKeyEvent& event, bool down)
{
    auto stroke = toKeyStroke(event);
    // Escape serves as the device's Back key. The repeat flag has to be carried over, because
    // sendKey() uses it to drop repeats.
    if (stroke.code == KeyCode::ESCAPE && _role == WindowRole::DeviceScreen)
        stroke = {.code = KeyCode::BACK, .autoRepeat = stroke.autoRepeat};

    if (event.key() == Qt::Key_Menu && down) {
        const auto position = _stage->input().pointerPosition();
        // The focused node comes first, and the one under the pointer only if nothing has the
        // focus. The menu opens at the pointer either way.
        openMenuOf(_stage->focus() ? _stage->focus() : _stage->input().targetAt(position), position);
    } else if (stroke.code != 0 || stroke.character != 0) {
        sendKey(stroke, down);
    }
}

// Back passes when pressed, and when released only if its press came through here. A release on
// its own finds _backKeyDown false and is dropped. A repeat is dropped before the flag is touched,
// so the release that follows a proper press still passes.
void InputTranslator::sendKey(const KeyStroke& stroke, bool down)
{
    // The Escape that closes a dialog or a menu goes on to repeat and come up here, where it would end the app.
    if (stroke.code == KeyCode::BACK && (stroke.autoRepeat || !(std::exchange(_backKeyDown, down) || down)))
        return;
    down ? _stage->input().pressKey(stroke) : _stage->input().releaseKey(stroke);
}

void InputTranslator::openMenuOf(std::shared_ptr<InteractiveObject> node, Point position)
{
    // The nearest ancestor with a menu supplies it; if there is none, nothing opens.
    while (node && !node->contextMenu())
        node = node->parent();
    if (node)
        _menu = popUpMenu(*node->contextMenu(), _window, QPointF(position.x, position.y) / _window.devicePixelRatio());
}

Point InputTranslator::positionOf(const QSinglePointEvent& event) const
{
    // At a ratio of 1.5, Qt's (100, 20) becomes (150, 30) on the stage. openMenuOf() divides by
    // the same ratio to get back.
    const auto position = event.position() * _window.devicePixelRatio();
    return {position.x(), position.y()};
}

std::shared_ptr<InputField> InputTranslator::editedField() const
{
    return std::dynamic_pointer_cast<InputField>(_stage->focus());
}

void InputTranslator::answer(QInputMethodQueryEvent& query) const
{
    query.setValue(Qt::ImEnabled, editedField() != nullptr);
    // The field may hold a PIN, which a keyboard must not learn.
    query.setValue(Qt::ImHints, static_cast<int>(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText));
}

void InputTranslator::onFocusMoved()
{
    const bool editing = editedField() != nullptr;
    // Only a change between editing and not editing matters, so the keyboard is not asked for
    // again while it stays the same.
    if (std::exchange(_editing, editing) == editing)
        return;
    // The input method is told of the new state before it is shown, so that it does not go by the
    // old answers.
    QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
    QGuiApplication::inputMethod()->setVisible(editing);
}

void InputTranslator::onSoftKeyboardChanged()
{
    const auto* keyboard = QGuiApplication::inputMethod();
    // A hidden keyboard is reported as an empty area, whatever rectangle it had before.
    const auto area = keyboard->isVisible() ? keyboard->keyboardRectangle() : QRectF();
    const double ratio = _window.devicePixelRatio();
    _stage->noteSoftKeyboardRect({area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio});
}

} // namespace runtime
