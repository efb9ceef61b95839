/*
 * A signed module is kept in storage, read and checked ahead of time, and handed over later
 * through a callback on the loop. start begins the work, await asks for the result and drop gives
 * it up. These are static calls, so one read-ahead is shared by whatever runs in the process. The
 * tests try it on virtual time, with a real worker, and started before there is a loop.
 */
#include "runtime/app/ModuleReadAhead.h"

#include "runtime/data/Files.h"
#include "runtime/data/StorageFile.h"
#include "support/ModulePublisher.h"
#include "support/RealTime.h"
#include "support/TemporaryStorage.h"
#include "support/TestDeployment.h"
#include "support/VirtualTime.h"

#include <gmock/gmock.h>

namespace runtime {
namespace {

constexpr std::string_view KEPT = "kept.so";
/// Ed25519's, appended to the signed bytes.
constexpr std::size_t SIGNATURE_BYTES = 64;

/// What the read-ahead hands over, as the bytes or "none".
struct Outcome : Object {
    void take(const std::optional<VerifiedModule>& module)
    {
        // The bytes still end with the signature, which is cut off so that the tests can compare
        // plain texts.
        texts.push_back(module ? module->bytes().substr(0, module->bytes().size() - SIGNATURE_BYTES) : "none");
    }
    void await() { ModuleReadAhead::await(KEPT, {this, &Outcome::take}); }

    std::vector<std::string> texts;
};

template <class Time>
struct ReadAhead : testing::Test {
    // This runs before the members are destroyed, so the read-ahead is dropped while the loop and
    // the storage still exist.
    ~ReadAhead() override { ModuleReadAhead::drop(); }

    void keep(std::string_view bytes) const { ASSERT_TRUE(replaceFile(storage.pathOf(KEPT), bytes)); }

    Time clock;
    support::TestDeployment deployment;
    support::TemporaryStorage storage;
    support::ModulePublisher publisher{deployment};
    const std::shared_ptr<Outcome> outcome = make<Outcome>();
};

using OnVirtualTime = ReadAhead<support::VirtualTime>;

TEST_F(OnVirtualTime, HandsOverOnlyWhatTheFileHoldsWhenItIsWanted)
{
    // While this is held, clock.settle() is enough to finish the check, with no wait in real time.
    const ModuleReadAhead::OnTheLoop checksOnTheLoop;
    const auto first = publisher.sign("first");
    const auto second = publisher.sign("second");
    // The file changes after it was checked as first. A second valid module is handed over in its
    // new form, while a damaged or removed file gives none.
    const std::vector<std::pair<std::string, std::string>> changes{
        {first, "first"}, {second, "second"}, {first.substr(1), "none"}, {"", "none"}};

    for (const auto& [later, handedOver] : changes) {
        keep(first);
        ModuleReadAhead::start(KEPT);
        clock.settle();
        if (later.empty())
            StorageFile(KEPT).remove();
        else if (later != first)
            keep(later);

        outcome->await();
        EXPECT_TRUE(outcome->texts.empty()) << "it calls back on a later turn";
        clock.settle();
        EXPECT_THAT(outcome->texts, testing::ElementsAre(handedOver));
        outcome->texts.clear();
    }
}

using OnAWorker = ReadAhead<support::RealTime>;

TEST_F(OnAWorker, IsAwaitedWithoutBlockingTheLoop)
{
    const std::string module(1 << 20, 'm');
    keep(publisher.sign(module));
    ModuleReadAhead::start(KEPT);
    outcome->await();

    ASSERT_TRUE(clock.waitFor([&] { return !outcome->texts.empty(); }));
    // Compared inside EXPECT_TRUE, so that a failure does not print a mebibyte of text.
    EXPECT_TRUE(outcome->texts == std::vector{module});
    ModuleReadAhead::start(KEPT);
    outcome->await();
    // Dropped after await but before the loop runs again, so the callback is already registered
    // when it is given up.
    ModuleReadAhead::drop();
    clock.pass(50ms);
    EXPECT_EQ(outcome->texts.size(), 1U) << "a dropped read-ahead calls no one";
}

TEST(ModuleReadAheadBeforeTheLoop, ChecksWhileTheLoopIsMadeAndHandsOverOnIt)
{
    support::TestDeployment deployment;
    const support::TemporaryStorage storage;
    const support::ModulePublisher publisher{deployment};
    const std::string module(1 << 20, 'm');
    const std::vector<std::pair<std::string, std::string>> cases{
        {publisher.sign(module), module}, {publisher.sign(module).substr(1), "none"}};

    for (const auto& [kept, handedOver] : cases) {
        ASSERT_TRUE(replaceFile(storage.pathOf(KEPT), kept));
        ModuleReadAhead::start(KEPT);
        // The loop is made only after start, and it ends with each round, so the second case also
        // starts without one.
        support::RealTime clock;
        const auto outcome = make<Outcome>();
        outcome->await();

        ASSERT_TRUE(clock.waitFor([&] { return !outcome->texts.empty(); }));
        EXPECT_TRUE(outcome->texts == std::vector{handedOver});
    }
}

} // namespace
} // namespace runtime
