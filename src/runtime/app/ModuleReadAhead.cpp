#include "runtime/app/ModuleReadAhead.h"

#include "runtime/app/Deployment.h"
#include "runtime/base/Loop.h"
#include "runtime/base/Worker.h"
#include "runtime/data/FileDescriptor.h"
#include "runtime/data/StorageFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <mutex>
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

/// The worker fills in the outcome before it marks the read-ahead finished; the loop reads it only after that.
struct ReadAhead {
    std::string name;
    std::string path;
    /// Taken before the bytes were read, so that a write meanwhile shows.
    std::optional<FileIdentity> identity;
    std::optional<VerifiedModule> module;
    ModuleReadAhead::Checked onChecked;

    std::mutex mutex;
    bool finished = false;
    /// Where the outcome goes once it is there. The read-ahead may start before there is a loop to post to.
    std::optional<Mailbox> awaiting;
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

void readAndCheck(std::string_view keptFileName);
void awaitCurrent(ModuleReadAhead::Checked onChecked);

/// Only to the caller of the present read-ahead, and only while it is current.
void deliver(const std::shared_ptr<ReadAhead>& readAhead)
{
    if (readAhead != current || !readAhead->onChecked)
        return;
    if (identityOf(readAhead->path) != readAhead->identity) {
        // Whoever changed the file meanwhile has made the outcome stale.
        readAndCheck(readAhead->name);
        return awaitCurrent(std::move(readAhead->onChecked));
    }
    current.reset();
    readAhead->onChecked(readAhead->module);
}

void finish(const std::shared_ptr<ReadAhead>& readAhead)
{
    std::optional<Mailbox> awaiting;
    {
        const std::lock_guard lock(readAhead->mutex);
        readAhead->finished = true;
        awaiting = readAhead->awaiting;
    }
    if (awaiting)
        awaiting->post([readAhead] { deliver(readAhead); });
}

void readAndCheck(std::string_view keptFileName)
{
    current = std::make_shared<ReadAhead>();
    current->name = keptFileName;
    current->path = StorageFile(keptFileName).path();
    // The deployment may be replaced on the loop's thread, so the worker is given the key.
    const auto key = Deployment::current().text("modules.publicKey");
    if (Replacement<ModuleReadAhead::OnTheLoop>::current() || current->path.empty()) {
        check(*current, key);
        return finish(current);
    }
    Worker("module check", [readAhead = current, key](const std::stop_token&) {
        check(*readAhead, key);
        finish(readAhead);
    });
}

/// A finished one calls back on a later turn all the same.
void awaitCurrent(ModuleReadAhead::Checked onChecked)
{
    current->onChecked = std::move(onChecked);
    const std::lock_guard lock(current->mutex);
    if (current->finished)
        Loop::current().post([readAhead = current] { deliver(readAhead); });
    else
        current->awaiting = Loop::current().mailbox();
}

} // namespace

void ModuleReadAhead::start(std::string_view keptFileName)
{
    if (!current || current->path != StorageFile(keptFileName).path())
        readAndCheck(keptFileName);
}

void ModuleReadAhead::await(std::string_view keptFileName, Checked onChecked)
{
    start(keptFileName);
    awaitCurrent(std::move(onChecked));
}

void ModuleReadAhead::drop()
{
    current.reset();
}

} // namespace runtime
