#include "runtime/data/Files.h"
#include "support/Desktop.h"
#include "support/Paths.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

namespace support {
namespace {

namespace fs = std::filesystem;
using namespace testing;

const std::string SETTINGS = "example.ordwyn.mediaplayer.config.json";
const std::string HISTORY = "example.ordwyn.mediaplayer.playhistory.json";
const std::string PICKUP = "pickup.json";
const std::string MODULE = "vantor.so";

enum class Disk { KillsInMidWrite, Full, ReadOnly };

struct Fault {
    const char* name;
    Disk disk;
    /// Whether an earlier start has left its stores and its module.
    bool isUsed;
    /// The file whose write is fatal, and a text that only that write holds.
    std::string file = {};
    const char* fatalText = nullptr;
};

const Fault FAULTS[]{
    {"KilledWritingSettings", Disk::KillsInMidWrite, false, SETTINGS, "policyFile"},
    {"KilledWritingModule", Disk::KillsInMidWrite, false, MODULE, "\177ELF"},
    {"KilledRewritingHistory", Disk::KillsInMidWrite, true, HISTORY, "resumeTime"},
    {"KilledRewritingPickup", Disk::KillsInMidWrite, true, PICKUP, "handOffs"},
    {"FullFromTheStart", Disk::Full, false},
    {"FullLater", Disk::Full, true},
    {"ReadOnlyFromTheStart", Disk::ReadOnly, false},
    {"ReadOnlyLater", Disk::ReadOnly, true},
};

class StorageFaults : public TestWithParam<Fault> {
protected:
    StorageFaults() { fs::create_directory(folder()); }
    ~StorageFaults() override { setWritable(true); }

    std::string folder() const { return _desktop.storagePath(""); }

    void setWritable(bool isWritable) const
    {
        fs::permissions(
            folder(), fs::perms::owner_write, isWritable ? fs::perm_options::add : fs::perm_options::remove);
    }

    /// The digest of each file.
    std::map<std::string, std::size_t> files() const
    {
        std::map<std::string, std::size_t> files;
        for (const auto& entry : fs::directory_iterator(folder()))
            files[entry.path().filename()] = std::hash<std::string>()(runtime::readFile(entry.path()).value());
        return files;
    }

    /// A launch that writes to every store within its first second.
    std::unique_ptr<ChildProcess> start(std::string_view sample, EnvironmentChanges environment = {})
    {
        return _desktop.start(_desktop.origin().launchString(sample)
                + "&heartbeatFrequencySeconds=0.5&playbackStorageUri=content%3A%2F%2Fpickup",
            std::move(environment));
    }

    void playAndClose(std::string_view sample, EnvironmentChanges environment = {})
    {
        const auto app = start(sample, std::move(environment));
        ASSERT_TRUE(eventually([&] { return _desktop.waitForMovingPicture() >= 1.5; }));
        _desktop.window().close();
        ASSERT_EQ(app->waitForExit(), 0) << app->errors();
    }

    EnvironmentChanges faultyDisk() const
    {
        EnvironmentChanges environment{{"LD_PRELOAD", buildFolder() + "/tests/faulty-disk.so"}};
        if (GetParam().disk != Disk::ReadOnly)
            environment["FAULTY_DISK"] = fs::canonical(folder());
        if (GetParam().fatalText)
            environment["FAULTY_DISK_KILLS_AT"] = GetParam().fatalText;
        return environment;
    }

    Desktop _desktop;
};

TEST_P(StorageFaults, SpoilNothingAndLetTheNextStartPlay)
{
    const auto& fault = GetParam();
    if (fault.isUsed)
        playAndClose("progressive");
    const auto before = files();

    setWritable(fault.disk != Disk::ReadOnly);
    if (fault.disk == Disk::KillsInMidWrite) {
        ASSERT_EQ(start("rtmp", faultyDisk())->waitForExit(), 128 + SIGKILL);
        if (before.contains(fault.file))
            EXPECT_THAT(files(), Contains(*before.find(fault.file)));
        else
            EXPECT_THAT(files(), Not(Contains(Key(fault.file))));
    } else {
        ASSERT_NO_FATAL_FAILURE(playAndClose("rtmp", faultyDisk()));
        EXPECT_EQ(files(), before);
    }
    setWritable(true);

    ASSERT_NO_FATAL_FAILURE(playAndClose("progressive"));
    EXPECT_THAT(files(), UnorderedElementsAre(Key(SETTINGS), Key(HISTORY), Key(PICKUP), Key(MODULE)));
}

INSTANTIATE_TEST_SUITE_P(
    PlayerApp, StorageFaults, ValuesIn(FAULTS), [](const auto& fault) { return fault.param.name; });

} // namespace
} // namespace support
