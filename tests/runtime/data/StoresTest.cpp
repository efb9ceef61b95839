/*
 * Checks the three ways of keeping data on disk, which are plain files, shared objects and the
 * encrypted store, in a temporary folder made anew for each test. The tests write through one call
 * and read back through a fresh one, and in between they kill the writer, damage the files or make
 * the folder unusable. Damaged content has to read as empty, and a failed write has to be reported
 * by the return value.
 */
#include "runtime/base/Text.h"
#include "runtime/data/EncryptedStore.h"
#include "runtime/data/Files.h"
#include "runtime/data/Json.h"
#include "runtime/data/SharedObject.h"
#include "support/TemporaryStorage.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace runtime {
namespace {

namespace fs = std::filesystem;

class Stores : public testing::Test {
protected:
    // Lists whatever lies in the folder, so that tests can examine or damage each file without
    // knowing what the stores call it.
    std::vector<std::string> files() const
    {
        std::vector<std::string> paths;
        for (const auto& entry : fs::directory_iterator(storage.path()))
            paths.push_back(entry.path());
        return paths;
    }

    support::TemporaryStorage storage;
};

/// The kernel stops a write at the limit, and the process dies there with no chance to tidy up.
void dieAfterWriting(rlim_t bytes)
{
    const rlimit limit{bytes, bytes};
    // Passing the size limit raises SIGXFSZ. The handler turns that into SIGKILL, which cannot be
    // caught, so no destructor or exit handler runs.
    std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(Stores, KeepTheOldContentWhenTheWriterIsKilledInMidWrite)
{
    // The shared object is not flushed explicitly: its text has to reach the disk by the time the
    // temporary handle is gone.
    const std::function<void(const std::string&)> writers[] = {
        [](const auto& text) { StorageFile("file").write(text); },
        [](const auto& text) { SharedObject::open("object")->data().set("key", text); },
        [](const auto& text) { encrypted_store::setItem("item", text); },
    };
    for (const auto& write : writers) {
        write("old");
        // EXPECT_EXIT runs the statement in a child process, so the limit and the kill leave the
        // test itself alone. 10,000 characters against a limit of 5,000 bytes make sure that the
        // write is cut short.
        EXPECT_EXIT((dieAfterWriting(5000), write(std::string(10'000, 'n'))), testing::KilledBySignal(SIGKILL), "");
    }

    EXPECT_EQ(StorageFile("file").read(), "old");
    EXPECT_EQ(SharedObject::open("object")->data()["key"], "old");
    EXPECT_EQ(encrypted_store::item("item"), "old");
    EXPECT_EQ(files().size(), 4) << "a half-written draft was left behind";
}

TEST_F(Stores, ReadAsEmptyWhenDamagedAndWorkAgainAfterwards)
{
    SharedObject::open("object")->data().set("key", "value");
    encrypted_store::setItem("item", "value");

    for (const auto& path : files()) {
        // Dropping the first byte damages every file, whatever its format.
        ASSERT_TRUE(replaceFile(path, readFile(path)->substr(1)));
    }
    EXPECT_EQ(toJson(SharedObject::open("object")->data()), "{}");
    EXPECT_EQ(encrypted_store::item("item"), std::nullopt);

    EXPECT_TRUE(encrypted_store::setItem("item", "again"));
    EXPECT_EQ(encrypted_store::item("item"), "again");
}

TEST_F(Stores, ASharedObjectKeepsChangesMadeInPlace)
{
    const auto object = SharedObject::open("app/history");
    const auto list = Value::list({1});
    object->data().set("playlists", list);
    ASSERT_TRUE(object->flush());
    // The list is changed through its own handle, with no further set on the object, so the second
    // flush cannot take the data for unchanged.
    list.asList()->push_back(Value::record({{"time", 2.5}}));
    ASSERT_TRUE(object->flush());

    EXPECT_EQ(toJson(SharedObject::open("app/history")->data()), R"({"playlists":[1,{"time":2.5}]})");
}

TEST_F(Stores, TheEncryptedStoreShowsNothingOnDisk)
{
    // The length is given because the text contains a zero byte, where a plain C string would end:
    // four characters, two bytes for é, the zero and 0xFF make 8.
    const std::string pin("pin-é\0\xFF", 8);
    encrypted_store::setItem("guidance", pin);
    encrypted_store::setItem("other", "");

    EXPECT_EQ(encrypted_store::item("guidance"), pin);
    for (const auto& path : files()) {
        EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        // Looks for the value as raw bytes and as hex, and for the name of the item, which must
        // not be readable either.
        for (const auto& plain : {pin, toHex(pin), std::string("guidance")})
            EXPECT_FALSE(contains(*readFile(path), plain));
    }

    encrypted_store::removeItem("guidance");
    EXPECT_EQ(encrypted_store::item("guidance"), std::nullopt);
    // An item holding empty text is still an item, and removing its neighbour leaves it in place.
    EXPECT_EQ(encrypted_store::item("other"), "");
    encrypted_store::reset();
    EXPECT_EQ(encrypted_store::item("other"), std::nullopt);
}

TEST_F(Stores, ReportFailureOutsideAUsableFolder)
{
    // An empty name, the parent folder and a path that climbs out are all refused, for reading as
    // well as for writing.
    for (const auto* name : {"", "..", "../outside"}) {
        EXPECT_FALSE(StorageFile(name).write("bytes")) << name;
        EXPECT_FALSE(StorageFile(name).exists()) << name;
    }

    storage.makeUnusable();
    EXPECT_FALSE(StorageFile("file").write("bytes"));
    // The object is already refused on opening, so callers have to check the pointer before they
    // use its data.
    EXPECT_FALSE(SharedObject::open("object"));
    EXPECT_FALSE(encrypted_store::setItem("item", "bytes"));
}

} // namespace
} // namespace runtime
