#include "runtime/desktop/DesktopLoop.h"

#include "support/ChildProcess.h"
#include "support/Environment.h"
#include "support/TemporaryFolder.h"
#include "support/Threads.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>
#include <atomic>

namespace {

/// The threads of this process when counting began, or 0; and the changes to the environment made since then while
/// there were more. Another thread may be reading the environment, and a change can free the list that it reads.
std::atomic<std::size_t> threadsAtFirst = 0;
std::atomic<int> changesBesideOtherThreads = 0;

} // namespace

/// Stands in for the C library's, for every library of this program.
extern "C" int setenv(const char* name, const char* value, int overwrite)
{
    using Setenv = int (*)(const char*, const char*, int);
    static const auto next = reinterpret_cast<Setenv>(dlsym(RTLD_NEXT, "setenv"));
    if (const auto first = threadsAtFirst.load(); first > 0 && support::threadNames().size() > first)
        ++changesBesideOtherThreads;
    return next(name, value, overwrite);
}

namespace runtime {
namespace {

using namespace std::chrono_literals;
using support::toolkitPoolThreads;

TEST(DesktopLoop, ChangesTheEnvironmentOnlyBeforeItsWorkersStart)
{
    // A desktop without a session bus, where the loop keeps the toolkit from starting one.
    const support::TemporaryFolder runtimeFolder;
    const auto platform = support::setVariable("QT_QPA_PLATFORM", "offscreen");
    const auto bus = support::setVariable("DBUS_SESSION_BUS_ADDRESS", "");
    const auto folder = support::setVariable("XDG_RUNTIME_DIR", runtimeFolder.path());
    threadsAtFirst = support::threadNames().size();
    changesBesideOtherThreads = 0;
    {
        const DesktopLoop loop("environment-test");
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
    }
    threadsAtFirst = 0;
    EXPECT_EQ(changesBesideOtherThreads, 0);
}

TEST(DesktopLoop, TheToolkitsPoolThreadEndsSoonAfterThePaintingThatNeededIt)
{
    const auto platform = support::setVariable("QT_QPA_PLATFORM", "offscreen");
    const DesktopLoop loop("pool-test");

    // A large image stretched with smoothing, which the toolkit paints in parts on its pool.
    QImage poster(1024, 576, QImage::Format_RGB32);
    poster.fill(Qt::red);
    QImage window(1280, 720, QImage::Format_RGB32);
    QPainter painter(&window);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(window.rect()), poster);
    ASSERT_EQ(toolkitPoolThreads(), 1) << "the toolkit no longer paints such an image on its pool";

    EXPECT_TRUE(support::eventually([] { return toolkitPoolThreads() == 0; }, 2s));
}

} // namespace
} // namespace runtime
