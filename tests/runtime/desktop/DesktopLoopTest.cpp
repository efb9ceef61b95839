#include "runtime/desktop/DesktopLoop.h"

#include "support/Environment.h"

#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <thread>

namespace runtime {
namespace {

using namespace std::chrono_literals;

int toolkitPoolThreads()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name == "Thread (pooled)";
    }
    return count;
}

TEST(DesktopLoop, TheToolkitsPoolThreadEndsSoonAfterThePaintingThatNeededIt)
{
    const auto platform = support::setVariable("QT_QPA_PLATFORM", "offscreen");
    const DesktopLoop loop("pool-test");

    // A poster stretched over the window, as a holding image is.
    QImage poster(1024, 576, QImage::Format_RGB32);
    poster.fill(Qt::red);
    QImage window(1280, 720, QImage::Format_RGB32);
    QPainter painter(&window);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(window.rect()), poster);
    ASSERT_EQ(toolkitPoolThreads(), 1) << "the toolkit no longer paints such an image on its pool";

    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (toolkitPoolThreads() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(toolkitPoolThreads(), 0);
}

} // namespace
} // namespace runtime
