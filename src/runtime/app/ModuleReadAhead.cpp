#include "runtime/app/ModuleReadAhead.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Loop.h"
#include "runtime/base/Worker.h"
#include "runtime/data/FileDescriptor.h"
#include "runtime/data/StorageFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <tuple>

namespace runtime {

namespace {

/// Changes with every write and every replacement of the file.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    std::tuple<time_t, long> modified;
    std::tuple<time_t, long> changed;

    explicit FileIdentity(const struct stat& status)
        : device(status.st_dev)
        , inode(status.st_ino)
        , size(status.st_size)
        , modified(status.st_mtim.tv_sec, status.st_mtim.tv_nsec)
        , changed(status.st_ctim.tv_sec, status.st_ctim.tv_nsec)
    {
    }

    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat status{};
    return stat(path.c_str(), &status) == 0 ? std::optional(FileIdentity(status)) : std::nullopt;
}

/// The worker fills in the outcome and then posts; the loop reads it only once the post has come.
struct ReadAhead {
    std::string name;
    std::string path;
    /// Taken before the bytes were read, so that a write meanwhile shows.
    std::optional<FileIdentity> identity;
    std::optional<VerifiedModule> module;
    bool finished = false;
    ModuleReadAhead::Checked onChecked;
};

std::shared_ptr<ReadAhead> current;

void check(ReadAhead& readAhead, const std::string& publicKeyHex)
{
    const FileDescriptor file(open(readAhead.path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status{};
    if (!file || fstat(file.number(), &status) != 0)
        return;
    readAhead.identity.emplace(status);
    if (auto bytes = file.readAll())
        readAhead.module = VerifiedModule::verify(std::move(*bytes), publicKeyHex);
}

/// Only to the caller of the present read-ahead, and only while it is current.
void deliver(const std::shared_ptr<ReadAhead>& readAhead)
{
    if (readAhead != current || !readAhead->finished || !readAhead->onChecked)
        return;
    if (identityOf(readAhead->path) != readAhead->identity) {
        // Whoever changed the file meanwhile has made the outcome stale.
        ModuleReadAhead::start(readAhead->name);
        current->onChecked = std::move(readAhead->onChecked);
        return;
    }
    current.reset();
    readAhead->onChecked(readAhead->module);
}

} // namespace

void ModuleReadAhead::start(std::string_view keptFileName)
{
    current = std::make_shared<ReadAhead>();
    current->name = keptFileName;
    current->path = StorageFile(keptFileName).path();
    // The deployment may be replaced on the loop's thread, so the worker is given the key.
    const auto key = Deployment::current().text("modules.publicKey");
    auto finish = [mailbox = Loop::current().mailbox(), readAhead = current] {
        mailbox.post([readAhead] {
            readAhead->finished = true;
            deliver(readAhead);
        });
    };
    if (Replacement<OnTheLoop>::current() || current->path.empty()) {
        check(*current, key);
        return finish();
    }
    Worker("module check", [readAhead = current, key, finish](const std::stop_token&) {
        check(*readAhead, key);
        finish();
    });
}

void ModuleReadAhead::await(std::string_view keptFileName, Checked onChecked)
{
    if (!current || current->path != StorageFile(keptFileName).path())
        start(keptFileName);
    current->onChecked = std::move(onChecked);
    // A finished one calls back on a later turn all the same.
    if (current->finished)
        Loop::current().post([readAhead = current] { deliver(readAhead); });
}

void ModuleReadAhead::drop()
{
    current.reset();
}

} // namespace runtime
