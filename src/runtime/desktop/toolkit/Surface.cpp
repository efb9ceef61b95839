#include "runtime/desktop/toolkit/Surface.h"

#include "runtime/desktop/DesktopLoop.h"
#include "runtime/display/Stage.h"
#include "runtime/display/painting/Canvas.h"

#include <QKeyEvent>
#include <QScreen>
#include <map>

namespace runtime {

namespace {

const std::map<Cursor, Qt::CursorShape> CURSOR_SHAPES{
    {Cursor::Arrow, Qt::ArrowCursor},
    {Cursor::Hand, Qt::PointingHandCursor},
    {Cursor::Text, Qt::IBeamCursor},
    {Cursor::Hidden, Qt::BlankCursor},
};

/// The whole units that the region touches once it is scaled.
QRegion scaled(const QRegion& region, double factor)
{
    QRegion result;
    for (const QRectF part : region)
        result += QRectF(part.topLeft() * factor, part.size() * factor).toAlignedRect();
    return result;
}

} // namespace

Surface::Surface(DesktopLoop& loop, std::shared_ptr<Stage> stage, const WindowOptions& options)
    : _loop(loop)
    , _stage(std::move(stage))
    , _role(options.role)
{
    setTitle(QString::fromStdString(options.title));
    resize(QSize(_stage->stageWidth(), _stage->stageHeight()) / devicePixelRatio());
    Stage::setScreenDpi(options.screenDpi.value_or(screen()->logicalDotsPerInch() * devicePixelRatio()));
    connect(this, &QWindow::windowStateChanged, this, [this] { _loop.runGuarded([this] { onStatesChanged(); }); });
}

void Surface::open(std::weak_ptr<runtime::Window> window)
{
    _window = std::move(window);
    _input = make<InputTranslator>(_loop, *this, _stage, _role);
    _screenReader = make<ScreenReaderBridge>(_loop, *this, _stage);
    _clipboard.emplace();
    if (!_x11Store && !_backingStore) {
        _x11Store = X11Store::open(*this);
        if (!_x11Store)
            _backingStore.emplace(this);
    }
    _open = true;
    _stage->setHost(this);
    setVisible(true);
}

void Surface::shut()
{
    _open = false;
    _stage->setHost(nullptr);
    _clipboard.reset();
    _screenReader.reset();
    _input.reset();
    setVisible(false);
}

QAccessibleInterface* Surface::accessibleRoot() const
{
    return _screenReader ? _screenReader->root() : nullptr;
}

void Surface::repaint(std::span<const Rectangle> areas)
{
    QRegion region;
    for (const auto& area : areas)
        region += toQt(area).toAlignedRect();
    paint(scaled(region, 1 / devicePixelRatio()));
}

void Surface::paint(const QRegion& region)
{
    // What is missed while the window is out of sight is made up for when it is exposed.
    if (!isExposed() || region.isEmpty())
        return;
    auto* const pixels = beginPaint(region);
    // A server that turns out to share no memory with us gets the toolkit's store, which starts empty.
    if (!pixels && _x11Store && !_x11Store->linked()) {
        _x11Store.reset();
        _backingStore.emplace(this);
        return paint(QRect({}, size()));
    }
    if (!pixels)
        return;
    _loop.runGuarded([&] {
        QPainter painter(pixels);
        painter.setClipRegion(scaled(region, devicePixelRatio()));
        Canvas canvas(painter);
        _stage->paint(canvas);
    });
    endPaint(region);
}

QImage* Surface::beginPaint(const QRegion& region)
{
    if (_x11Store)
        return _x11Store->beginPaint(size() * devicePixelRatio());
    if (_backingStore->size() != size())
        _backingStore->resize(size());
    _backingStore->beginPaint(region);
    return &devicePixels();
}

void Surface::endPaint(const QRegion& region)
{
    if (_x11Store)
        return _x11Store->flush(scaled(region, devicePixelRatio()));
    _backingStore->endPaint();
    _backingStore->flush(region);
}

/// The store's own pixels, without the scale that Qt applies on a dense screen. The same image serves every paint
/// until the store moves its pixels, so that its painting engine is made once rather than for each picture.
QImage& Surface::devicePixels()
{
    const auto& store = dynamic_cast<const QImage&>(*_backingStore->paintDevice());
    if (_devicePixels.constBits() != store.constBits() || _devicePixels.size() != store.size()
        || _devicePixels.bytesPerLine() != store.bytesPerLine() || _devicePixels.format() != store.format()) {
        _devicePixels = QImage(
            const_cast<uchar*>(store.constBits()), store.width(), store.height(), store.bytesPerLine(), store.format());
    }
    return _devicePixels;
}

void Surface::showCursor(Cursor cursor)
{
    setCursor(CURSOR_SHAPES.at(cursor));
}

void Surface::enterDisplayState(DisplayState state)
{
    if (_role == WindowRole::Ordinary)
        return fillMonitor(state != DisplayState::Normal);
    // The size stays, but views learn of a new display state from the resize that follows it.
    _stage->dispatchEvent(StageEvent(StageEvent::RESIZE));
}

PixelSize Surface::fullScreenSize() const
{
    return inDevicePixels(_role == WindowRole::Ordinary ? screen()->size() : size());
}

void Surface::fillMonitor(bool fill)
{
    _fillsMonitor = fill;
    setWindowStates(windowStates().setFlag(Qt::WindowFullScreen, fill));
}

PixelSize Surface::inDevicePixels(QSize size) const
{
    size *= devicePixelRatio();
    return {size.width(), size.height()};
}

bool Surface::event(QEvent* event)
{
    bool handled = false;
    if (_open)
        _loop.runGuarded([&] { handled = handle(*event); });
    // Left to itself, Qt would close the window.
    if (event->type() == QEvent::Close)
        event->ignore();
    return handled || event->type() == QEvent::Close || QWindow::event(event);
}

bool Surface::handle(QEvent& event)
{
    if (togglesFullScreen(event)) {
        fillMonitor(!_fillsMonitor);
        return true;
    }
    if (leavesFullScreen(event)) {
        // Through the stage, so that its views hear of it as of any other change of its display state.
        _stage->setDisplayState(DisplayState::Normal);
        fillMonitor(false);
        return true;
    }

    switch (event.type()) {
    case QEvent::Expose:
        paint(QRect({}, size()));
        return true;
    case QEvent::Resize:
        _stage->noteSize(inDevicePixels(size()));
        return true;
    case QEvent::Close:
        if (announce(WindowEvent::CLOSE_REQUEST, Cancelable::Yes))
            _loop.requestExit();
        return true;
    case QEvent::FocusIn:
        _screenReader->noteWindowActive();
        announce(WindowEvent::FOCUS_GAINED);
        return true;
    case QEvent::FocusOut:
        _screenReader->noteWindowActive();
        announce(WindowEvent::FOCUS_LOST);
        return true;
    default:
        return shared(_input.get())->translate(event);
    }
}

bool Surface::togglesFullScreen(const QEvent& event) const
{
    if (_role != WindowRole::DeviceScreen || event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_F11 && !key.isAutoRepeat();
}

/// Escape is the back key, but as on a desktop it first takes the window out of the monitor that it fills. Its
/// repeats and its release then find no back key pressed, and go no further.
bool Surface::leavesFullScreen(const QEvent& event) const
{
    if (_role != WindowRole::DeviceScreen || !_fillsMonitor || event.type() != QEvent::KeyPress)
        return false;
    return static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
}

void Surface::onStatesChanged()
{
    if (!_open)
        return;
    const bool fillsMonitor = windowStates().testFlag(Qt::WindowFullScreen);
    const bool minimised = windowStates().testFlag(Qt::WindowMinimized);

    if (!minimised && std::exchange(_fillsMonitor, fillsMonitor) != fillsMonitor && _role == WindowRole::Ordinary)
        _stage->noteDisplayState(fillsMonitor ? DisplayState::FullScreenInteractive : DisplayState::Normal);
    if (std::exchange(_minimised, minimised) != minimised)
        announce(minimised ? WindowEvent::MINIMISED : WindowEvent::RESTORED);
}

bool Surface::announce(std::string_view type, Cancelable cancelable)
{
    const auto window = _window.lock();
    return window && window->dispatchEvent(WindowEvent(type, Bubbles::No, cancelable));
}

} // namespace runtime
