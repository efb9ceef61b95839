/*
 * Tests what the shell remembers between runs: the times reached in recent playlists, and the
 * parental PIN with the confirmation of age. The tests write through one object and then read
 * through a new one, or load the state again, to show that values really reached the store.
 */
#include "shell/fixtures/Device.h"
#include "shell/stores/EncryptedStorageWrapper.h"
#include "shell/stores/ParentalGuidanceMediator.h"
#include "shell/stores/PlayHistory.h"

namespace shell {
namespace {

using runtime::make;

using Stores = Device;

TEST_F(Stores, TheHistoryKeepsTheTenPlaylistsThatWereBegunLast)
{
    const auto history = make<PlayHistory>(device, launch);
    for (int number = 1; number <= 10; ++number)
        history->add(std::to_string(number), number);
    // An update changes the time but not the place in the order. "1" therefore remains the oldest
    // and is pushed out by "11", while "2" is kept and takes its new time.
    history->add("1", 100);
    history->add("11", 11);
    history->add("2", 200);
    history->destroy();

    const auto nextRun = make<PlayHistory>(device, launch);
    for (const auto& [playlist, time] : {std::pair{"1", 0}, {"2", 200}, {"11", 11}})
        EXPECT_EQ(nextRun->getTimeForPlaylist(playlist), time) << playlist;
    nextRun->clear();
    // A third history reads the storage afresh, which proves that clear() emptied it and not just
    // the copy in memory.
    EXPECT_EQ(make<PlayHistory>(device, launch)->getTimeForPlaylist("2"), 0);
}

TEST_F(Stores, TheHistoryWorksWithoutStorage)
{
    storage.makeUnusable();
    const auto history = make<PlayHistory>(device, launch);
    history->add("a", 5);
    EXPECT_EQ(history->getTimeForPlaylist("a"), 5);
}

TEST_F(Stores, GuidanceFollowsFromTheStoredPinAndAge)
{
    const auto store = std::make_shared<EncryptedStorageWrapper>();
    const auto guidance = make<ParentalGuidanceMediator>(store);
    // Lists the keys whose values are truthy, each followed by a space; hence the space at the end
    // of the expected texts.
    const auto flags = [&] {
        std::string set;
        for (const auto& key : guidance->guidance()->keys())
            set += guidance->guidance()->get(key).truthy() ? key + " " : "";
        return set;
    };

    // Only the lower-case "true" confirms the age, and a stored PIN locks playback in spite of it.
    const std::array<const char*, 3> cases[] = {{"", "TRUE", ""}, {"", "true", "guidanceSkipped canPlay "},
        {"12é4", "true", "isGuidanceLocked hasGuidancePIN "}};
    for (const auto& [pin, age, expected] : cases) {
        store->setItem("pgPIN", pin);
        store->setItem("pgAgeConfirm", age);
        guidance->updateFromDataStore();
        EXPECT_EQ(flags(), expected);
    }

    EXPECT_TRUE(guidance->verify("12é4") && !guidance->verify("1234"));
    guidance->setLocked(false);
    EXPECT_EQ(flags(), "guidancePINPassed canPlay hasGuidancePIN ");
    // Both setters must write to the store, or the reload below would bring back the old PIN and
    // age.
    guidance->setPIN("");
    guidance->setAgeConfirmed(false);
    guidance->updateFromDataStore();
    EXPECT_EQ(flags(), "");
}

} // namespace
} // namespace shell
