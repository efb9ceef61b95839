#include "runtime/desktop/DesktopLoop.h"

#include "runtime/base/Heap.h"
#include "runtime/base/Worker.h"
#include "runtime/desktop/toolkit/X11Store.h"

#include <fontconfig/fontconfig.h>

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <array>
#include <clocale>
#include <stdexcept>
#include <string>
#include <thread>

namespace runtime {

namespace {

/// A longer sleep would overflow the toolkit's timer, so it is taken in pieces.
constexpr Milliseconds LONGEST_SLEEP = 24h;
/// Longer than a frame, so that a fade or a zoom keeps the same thread from one frame to the next.
constexpr std::chrono::milliseconds POOL_THREAD_IDLE = 200ms;

bool hasDesktop()
{
    return !std::ranges::all_of(
        std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, qEnvironmentVariableIsEmpty);
}

/// Where the desktop has no session bus, the D-Bus library would start one: that holds up the first
/// picture, and leaves behind a daemon on which nobody listens.
void neverStartASessionBus()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        && !QFile::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

/// The first text would read the font configuration and scan the font folders on the loop's thread, after the module
/// has loaded. Read here, it is ready by then: the toolkit finds it loaded.
void readFontConfiguration()
{
    Worker("fonts", [](const std::stop_token&) { FcInit(); });
}

/// The toolkit blends large images and fills, and scales and converts large images, in parts on its pool of threads
/// while the caller waits. A thread for each core costs more than it saves, so there is one; and left to itself, that
/// thread and its descriptor would wait half a minute for more work, long after the painting that needed them.
void keepThePoolSmall()
{
    auto* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(static_cast<int>(POOL_THREAD_IDLE.count()));
}

} // namespace

struct DesktopLoop::Toolkit {
    explicit Toolkit(std::string_view programName)
        : name(programName)
    {
        alarm.setSingleShot(true);
        alarm.setTimerType(Qt::PreciseTimer);
    }

    // The toolkit is not shown the real command line: a launch string must not be taken for one of its options.
    std::string name;
    int argumentCount = 1;
    std::array<char*, 2> arguments{name.data(), nullptr};
    QApplication application{argumentCount, arguments.data()};

    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QTimer alarm;
    const std::thread::id thread = std::this_thread::get_id();
    bool waiting = false;
};

DesktopLoop::DesktopLoop(std::string_view programName)
{
    if (!hasDesktop())
        throw std::runtime_error("there is no display to open a window on");

    prepareEnvironment();
    shareOneHeap();
    readFontConfiguration();
    X11Store::connectAhead();
    QCoreApplication::setAttribute(Qt::AA_DisableSessionManager);
    _toolkit = std::make_unique<Toolkit>(programName);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    keepThePoolSmall();
    // The toolkit has just adopted the user's locale, whose decimal comma would reach the C libraries.
    std::setlocale(LC_NUMERIC, "C"); // NOLINT(concurrency-mt-unsafe): once, as the toolkit starts.

    setWaker([toolkit = _toolkit.get()] {
        // Outside its wait the loop looks at its queues again by itself.
        if (std::this_thread::get_id() != toolkit->thread || toolkit->waiting)
            toolkit->dispatcher->wakeUp();
    });
}

void DesktopLoop::prepareEnvironment()
{
    neverStartASessionBus();
}

DesktopLoop::~DesktopLoop()
{
    X11Store::dropConnectionAhead();
    setWaker(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Milliseconds DesktopLoop::now() const
{
    return std::chrono::steady_clock::now() - _start;
}

int DesktopLoop::run()
{
    QAccessible::setRootObject(&_toolkit->application);
    while (!exitCode()) {
        awaitWork();
        runTurn();
    }
    return *exitCode();
}

void DesktopLoop::awaitWork()
{
    const auto due = nextDue();
    const auto sleep = due ? std::min(*due - now(), LONGEST_SLEEP) : LONGEST_SLEEP;
    const bool sleeps = sleep > 0ms;
    if (sleeps)
        _toolkit->alarm.start(std::chrono::ceil<std::chrono::milliseconds>(sleep));

    _toolkit->waiting = true;
    _toolkit->dispatcher->processEvents(sleeps ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _toolkit->waiting = false;
}

} // namespace runtime
