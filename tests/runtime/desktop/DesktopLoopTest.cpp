#include "runtime/desktop/DesktopLoop.h"

#include "support/ChildProcess.h"
#include "support/Environment.h"
#include "support/Threads.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

namespace runtime {
namespace {

using namespace std::chrono_literals;
using support::toolkitPoolThreads;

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
