/*
 * Checks an application's life, keys and pickup history on virtual time, and then how later starts
 * hand their launch string to the app already running. The second part uses threads, a Unix socket
 * and real time. A claim gives an object to the start that becomes the running app, and nothing to
 * one that has handed its string over. The tests run the loop until the story shows what arrived.
 */
#include "runtime/app/Application.h"

#include "runtime/app/SingleInstance.h"
#include "runtime/data/FileDescriptor.h"
#include "runtime/data/SharedObject.h"
#include "runtime/desktop/native/PickupProvider.h"
#include "runtime/display/Sprite.h"
#include "support/LoopbackListener.h"
#include "support/RealTime.h"
#include "support/TemporaryStorage.h"
#include "support/TestDeployment.h"
#include "support/TestStage.h"
#include "support/Trace.h"

#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <future>

namespace runtime {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The order of the members matters: the stage is built on the clock, and the application on the
// stage.
struct TheApplication : testing::Test {
    support::VirtualTime clock;
    support::TestDeployment deployment;
    support::TestStage stage{clock};
    support::Trace story;
    std::shared_ptr<Application> application = make<Application>(stage.stage());
};

TEST_F(TheApplication, IsActivatedOnceAndSaysNothingAfterItsEnd)
{
    story.watch(*application, {"invoke", "activate", "deactivate", "terminating"});
    application->invoke();
    application->setActive(true);
    application->setActive(false);
    application->invoke({"again"});
    application->terminate();
    // From here on nothing may be told: the second end, the invoke and the activation add no line.
    application->terminate();
    application->invoke();
    application->setActive(true);

    EXPECT_THAT(story.lines(), ElementsAre("invoke", "activate", "deactivate", "invoke", "terminating"));
    EXPECT_EQ(clock.exitCode(), 0);
}

TEST_F(TheApplication, HearsEachKeyOnceAndBeforeTheNodes)
{
    application->addEventListener(KeyEvent::DOWN, story.listener([&](KeyEvent& key) {
        story.add("application");
        if (key.keyCode() == KeyCode::BACK)
            key.preventDefault();
    }));
    // No node has the focus yet, so this key adds a single line.
    stage.hitKey('A');

    const auto node = stage.add<Sprite>();
    story.watch(*node, {KeyEvent::DOWN});
    stage->setFocus(node);
    stage.hitKey('A');
    // The application's listener prevents the default for BACK, so the focused node does not hear
    // the key.
    stage.hitKey(KeyCode::BACK);
    EXPECT_THAT(story.lines(), ElementsAre("application", "application", "keyDown", "application"));
}

TEST_F(TheApplication, TheDevicesHistoryKeepsTheLatestHandOffOfEachPlaylist)
{
    const support::TemporaryStorage storage;
    // The second "a" replaces the first and goes to the end, which puts "b" ahead of it in the
    // result.
    for (const auto& [playlist, progress] : {std::pair{"a", 1}, {"b", 2}, {"a", 3}})
        storePickup(Value::record({{"playlist", playlist}, {"progress", progress}}));
    EXPECT_EQ(describe(SharedObject::open("pickup")->data()["handOffs"]),
        R"([{playlist: "b", progress: 2}, {playlist: "a", progress: 3}])");
}

struct LaterStarts : testing::Test {
    // The folder is a member, so it exists before this body runs and is still there when the
    // destructor's body unsets the variable.
    LaterStarts() { setenv("XDG_RUNTIME_DIR", folder.path().c_str(), true); }
    ~LaterStarts() override { unsetenv("XDG_RUNTIME_DIR"); }

    static auto start(std::string launchString)
    {
        // Runs on its own thread, because a start can wait for the running app while the test
        // still has to run the loop.
        return std::async(std::launch::async, [=] { return SingleInstance::claimOrHandOver(launchString); });
    }

    /// A start that speaks to the running app by hand.
    FileDescriptor connect() const
    {
        FileDescriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        // So that a test that fails cannot hang.
        const timeval limit{.tv_sec = 60};
        setsockopt(connection.number(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        sockaddr_un address{.sun_family = AF_UNIX};
        // The copy adds no terminator. The address starts out zeroed and its last byte is held
        // back, so the path still ends in a zero.
        folder.pathOf(ApplicationDescriptor::current().id + ".socket")
            .copy(address.sun_path, sizeof address.sun_path - 1);
        // The leading colons pick the system call, since the plain name would mean this method.
        EXPECT_EQ(::connect(connection.number(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return connection;
    }

    // A timeout of zero makes poll return at once. Waiting data counts as an event just as a
    // hang-up does, so this holds while the app has neither sent anything nor closed.
    static bool isOpen(const FileDescriptor& connection)
    {
        pollfd ended{connection.number(), POLLIN, 0};
        return poll(&ended, 1, 0) == 0;
    }

    support::RealTime loop;
    support::TestDeployment deployment;
    support::TemporaryStorage folder;
    support::Trace story;
    // Declared after the story, whose owner it takes when it is built.
    Callback<const std::string&> onLaunch{story.owner(), [this](const std::string& text) { story.add(text); }};
};

TEST_F(LaterStarts, ReachTheRunningAppWhole)
{
    const auto first = SingleInstance::claimOrHandOver("");
    ASSERT_TRUE(first);
    const auto listening = first->listen(onLaunch);

    // Covers the empty string, which must still arrive as a launch, and one of 128 * 1024 - 1 =
    // 131071 bytes, the limit that the app reports in the next test.
    for (const auto& launchString : {std::string(), std::string(128 * 1024 - 1, 'x')}) {
        auto later = start(launchString);
        ASSERT_TRUE(loop.waitFor([&] { return !story.lines().empty(); }));
        EXPECT_FALSE(later.get());
        // Compared inside EXPECT_TRUE, so a failure does not print the huge string.
        EXPECT_TRUE(story.take() == std::vector{launchString});
    }
}

TEST_F(LaterStarts, ReachTheRunningAppPastOneThatSendsTooSlowlyOrTooMuch)
{
    const auto first = SingleInstance::claimOrHandOver("");
    const auto listening = first->listen(onLaunch);
    testing::internal::CaptureStderr();

    const auto slow = connect();
    ASSERT_EQ(send(slow.number(), "playlist", 8, MSG_NOSIGNAL), 8);
    const auto huge = connect();
    // Sent from a thread, because this much data can fill the socket's buffer and block the sender
    // until the app reads or closes.
    auto sendsHuge =
        std::async(std::launch::async, [&] { support::sendAll(huge.number(), std::string(1'000'000, 'x')); });
    auto later = start("launch");
    ASSERT_TRUE(loop.waitFor([&] { return !story.lines().empty(); }));
    EXPECT_FALSE(later.get());
    // The slow sender is still connected, so the launch got through without waiting for its 5 s to
    // run out.
    EXPECT_TRUE(isOpen(slow));
    // The app hangs up once its limit is passed, so the rest of the million bytes cannot be sent
    // and the sender throws.
    EXPECT_ANY_THROW(sendsHuge.get());

    ASSERT_TRUE(loop.waitFor([&] { return !isOpen(slow); }));
    EXPECT_THAT(story.lines(), ElementsAre("launch"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
        AllOf(HasSubstr("sent more than 131071 bytes"), HasSubstr("sent no whole launch string within 5 s")));
}

TEST_F(LaterStarts, ReachTheRunningAppAtOncePastAnyNumberOfStuckOnes)
{
    const auto first = SingleInstance::claimOrHandOver("");
    const auto listening = first->listen(onLaunch);
    testing::internal::CaptureStderr();

    std::vector<FileDescriptor> silent;
    // At most 256 of these 300 may remain open at the end, so at least 44 have to be dropped.
    for (int count = 0; count < 300; ++count)
        silent.push_back(connect());
    // Each stops short of a whole launch string, and together they hold more than the app keeps.
    std::vector<FileDescriptor> unfinished;
    // Together these send 20 * 100000 = 2000000 bytes, yet each stays below 131071 and so is not
    // closed for its own length.
    for (int count = 0; count < 20; ++count) {
        unfinished.push_back(connect());
        support::sendAll(unfinished.back().number(), std::string(100'000, 'x'));
    }
    auto later = start("launch");
    ASSERT_TRUE(loop.waitFor([&] { return !story.lines().empty(); }));
    EXPECT_FALSE(later.get());

    // Those that have waited longest make room.
    ASSERT_TRUE(loop.waitFor([&] { return !isOpen(unfinished.front()); }));
    EXPECT_TRUE(isOpen(unfinished.back()));
    EXPECT_FALSE(isOpen(silent.front()));
    EXPECT_LE(std::ranges::count_if(silent, isOpen), 256);
    // Without this message, the closed connections went to make room and not because their time
    // had run out.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), Not(HasSubstr("within 5 s")));
}

TEST_F(LaterStarts, TakeOverFromAnAppThatEndsWithoutAnswering)
{
    auto first = SingleInstance::claimOrHandOver("");
    auto later = start("launch");
    // Nobody listens or runs the loop here, so the later start gets no answer and keeps waiting.
    EXPECT_EQ(later.wait_for(50ms), std::future_status::timeout);
    // Destroying the first claim frees the place, and the waiting start then returns a claim of
    // its own.
    first.reset();
    EXPECT_TRUE(later.get());
}

} // namespace
} // namespace runtime
