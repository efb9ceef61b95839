#include "runtime/app/SingleInstance.h"

#include "runtime/app/Application.h"
#include "runtime/app/Readiness.h"
#include "runtime/base/Loop.h"
#include "runtime/data/FileDescriptor.h"
#include "runtime/data/StorageFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <thread>

namespace runtime {

namespace {

constexpr auto PATIENCE = 20s;
constexpr auto RETRY_INTERVAL = 10ms;
/// Ends a launch string, which cannot hold it, and is the receipt for one.
constexpr char END_MARK = '\0';

std::string meetingFolder()
{
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeFolder && runtimeFolder[0] == '/' && access(runtimeFolder, W_OK) == 0)
        return runtimeFolder;
    const auto storage = StorageFolder::current();
    return storage.prepare() ? storage.path : "";
}

/// Through the open folder, because a socket's path may only be about a hundred bytes long.
struct Address : sockaddr_un {
    Address(const FileDescriptor& folder, const std::string& name)
        : sockaddr_un{.sun_family = AF_UNIX}
    {
        (folder.path() + "/" + name).copy(sun_path, sizeof sun_path - 1);
    }

    const sockaddr* generic() const { return reinterpret_cast<const sockaddr*>(this); }
};

int openSocket()
{
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

bool isOwnUser(const FileDescriptor& connection)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(connection.number(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

bool sendMarked(const FileDescriptor& connection, std::string_view text)
{
    const auto message = std::string(text) + END_MARK;
    return TEMP_FAILURE_RETRY(send(connection.number(), message.data(), message.size(), MSG_NOSIGNAL))
        == std::ssize(message);
}

/// Nothing when the sender goes before it has finished.
std::optional<std::string> receiveMarked(const FileDescriptor& connection, const std::stop_token& stop)
{
    std::string text;
    while (!text.ends_with(END_MARK)) {
        char buffer[4096];
        const auto count =
            awaitReadable(connection.number(), stop) ? recv(connection.number(), buffer, sizeof buffer, 0) : 0;
        if (count <= 0)
            return std::nullopt;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    text.pop_back();
    return text;
}

bool handOver(const Address& address, std::string_view launchString)
{
    const FileDescriptor connection(openSocket());
    const timeval limit{.tv_sec = PATIENCE.count()};
    for (const int option : {SO_SNDTIMEO, SO_RCVTIMEO})
        setsockopt(connection.number(), SOL_SOCKET, option, &limit, sizeof limit);

    char receipt = 0;
    return connect(connection.number(), address.generic(), sizeof address) == 0 && isOwnUser(connection)
        && sendMarked(connection, launchString) && recv(connection.number(), &receipt, 1, 0) == 1;
}

/// Only for the holder of the lock, to whom any socket that is there already is a dead one.
std::shared_ptr<FileDescriptor> listenAt(const Address& address)
{
    unlink(address.sun_path);
    auto listener = std::make_shared<FileDescriptor>(openSocket());
    const bool listens = bind(listener->number(), address.generic(), sizeof address) == 0
        && ::listen(listener->number(), SOMAXCONN) == 0;
    return listens ? listener : nullptr;
}

} // namespace

std::unique_ptr<SingleInstance> SingleInstance::claimOrHandOver(std::string_view launchString)
{
    const auto name = ApplicationDescriptor::current().id;
    const FileDescriptor folder(open(meetingFolder().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const Address address(folder, name + ".socket");

    auto lock = std::make_unique<FileDescriptor>(
        openat(folder.number(), (name + ".lock").c_str(), O_CREAT | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600));

    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (flock(lock->number(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            return std::make_unique<SingleInstance>(nullptr, nullptr);
        if (handOver(address, launchString))
            return nullptr;
        // The holder of the lock is not listening yet, or is on its way out.
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the app is running already, and does not answer");
        std::this_thread::sleep_for(RETRY_INTERVAL);
    }
    return std::make_unique<SingleInstance>(std::move(lock), listenAt(address));
}

SingleInstance::SingleInstance(std::unique_ptr<FileDescriptor> lock, std::shared_ptr<FileDescriptor> listener)
    : _lock(std::move(lock))
    , _listener(std::move(listener))
{
}

SingleInstance::~SingleInstance() = default;

Worker SingleInstance::listen(Callback<const std::string&> onLaunch) const
{
    if (!_listener)
        return {};

    const auto job = [listener = _listener, onLaunch, mailbox = Loop::current().mailbox()](std::stop_token stop) {
        while (awaitReadable(listener->number(), stop)) {
            const auto connection =
                std::make_shared<FileDescriptor>(accept4(listener->number(), nullptr, nullptr, SOCK_CLOEXEC));
            const auto launchString = isOwnUser(*connection) ? receiveMarked(*connection, stop) : std::nullopt;
            if (!launchString)
                continue;
            mailbox.post([onLaunch, connection, launchString] {
                // Without a receipt, the sender becomes the app once this one has ended.
                if (!Loop::current().exitCode() && sendMarked(*connection, ""))
                    onLaunch(*launchString);
            });
        }
    };
    return Worker("later launches", job);
}

} // namespace runtime
