#include "runtime/app/SingleInstance.h"

#include "runtime/app/Application.h"
#include "runtime/app/Readiness.h"
#include "runtime/base/Log.h"
#include "runtime/base/Loop.h"
#include "runtime/data/FileDescriptor.h"
#include "runtime/data/StorageFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <thread>
#include <utility>

namespace runtime {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto PATIENCE = 20s;
constexpr auto RETRY_INTERVAL = 10ms;
/// Ends a launch string, which cannot hold it, and is the receipt for one.
constexpr char END_MARK = '\0';
/// A later start sends its whole launch string as soon as it is connected, so one that takes longer is stuck.
constexpr auto ARRIVAL_TIME = 5s;
/// Linux passes no longer argument to a program, so no launch string of a later start reaches it.
constexpr std::size_t LONGEST_LAUNCH_STRING = 128 * 1024 - 1;
/// Bound the descriptors and the memory that later starts can hold at once, however many connect. A start sends its
/// whole launch string as soon as it is connected, so the one that has waited longest is the likeliest to be stuck,
/// and makes room for the newest. A start that loses its place tries again, as it would with an app that is ending.
constexpr std::size_t MOST_ARRIVING = 256;
constexpr std::size_t MOST_HELD_BYTES = 8 * (LONGEST_LAUNCH_STRING + 1);
/// What one arrival takes in one turn, so that all of them are read side by side.
constexpr std::size_t PIECE_BYTES = 4096;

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

int openSocket(int flags = 0)
{
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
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
    // Not blocking, because a start may go between the listener's readiness and its acceptance.
    auto listener = std::make_shared<FileDescriptor>(openSocket(SOCK_NONBLOCK));
    const bool listens = bind(listener->number(), address.generic(), sizeof address) == 0
        && ::listen(listener->number(), SOMAXCONN) == 0;
    return listens ? listener : nullptr;
}

/// A later start's launch string on its way in.
struct Arrival {
    enum class Progress { Coming, Whole, Over };

    /// Takes what has come, without waiting.
    Progress receive()
    {
        char buffer[PIECE_BYTES];
        const auto count = recv(connection->number(), buffer, sizeof buffer, 0);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return Progress::Coming;
        // The sender has gone before it finished.
        if (count <= 0)
            return Progress::Over;
        text.append(buffer, static_cast<std::size_t>(count));
        if (text.size() > LONGEST_LAUNCH_STRING + 1) {
            logError(
                "a later start sent more than " + std::to_string(LONGEST_LAUNCH_STRING) + " bytes, and was dropped");
            return Progress::Over;
        }
        return text.ends_with(END_MARK) ? Progress::Whole : Progress::Coming;
    }

    std::shared_ptr<FileDescriptor> connection;
    Clock::time_point deadline = Clock::now() + ARRIVAL_TIME;
    std::string text;
};

/// The later starts whose launch strings are on their way, oldest first, all read side by side. One that is stuck
/// or too long is dropped, so that none holds up another.
class Arrivals {
public:
    using HandOn = std::function<void(Arrival&)>;

    explicit Arrivals(HandOn handOn)
        : _handOn(std::move(handOn))
    {
    }

    /// In the order of `_arrivals`.
    std::vector<int> descriptors() const
    {
        std::vector<int> numbers;
        for (const auto& arrival : _arrivals)
            numbers.push_back(arrival.connection->number());
        return numbers;
    }

    Clock::time_point nextDeadline() const
    {
        auto first = Clock::time_point::max();
        for (const auto& arrival : _arrivals)
            first = std::min(first, arrival.deadline);
        return first;
    }

    /// Reads the connections that are marked readable, in the order of `descriptors`, and drops those whose time is
    /// up.
    void receive(const std::vector<bool>& readable)
    {
        std::deque<Arrival> coming;
        const auto now = Clock::now();
        for (std::size_t index = 0; index < _arrivals.size(); ++index) {
            auto& arrival = _arrivals[index];
            const bool isComing = !readable[index] || takeIn(arrival);
            if (isComing && now < arrival.deadline)
                coming.push_back(std::move(arrival));
            else if (isComing)
                logError("a later start sent no whole launch string within " + std::to_string(ARRIVAL_TIME.count())
                    + " s, and was dropped");
        }
        _arrivals = std::move(coming);
        keepBytesWithinBounds();
        _isCrowded = _isCrowded && !_arrivals.empty();
    }

    /// Reads at once what a new connection has sent already, which is all of it for most.
    void admit(std::shared_ptr<FileDescriptor> connection)
    {
        Arrival arrival{.connection = std::move(connection)};
        if (!isOwnUser(*arrival.connection) || !takeIn(arrival))
            return;
        if (_arrivals.size() == MOST_ARRIVING)
            drop(_arrivals.begin());
        _arrivals.push_back(std::move(arrival));
        keepBytesWithinBounds();
    }

private:
    /// False once the arrival is over, whole or not.
    bool takeIn(Arrival& arrival) const
    {
        const auto progress = arrival.receive();
        if (progress == Arrival::Progress::Whole)
            _handOn(arrival);
        return progress == Arrival::Progress::Coming;
    }

    /// Silent arrivals hold next to no memory, so only those that hold some make room.
    void keepBytesWithinBounds()
    {
        std::size_t held = 0;
        for (const auto& arrival : _arrivals)
            held += arrival.text.size();
        while (held > MOST_HELD_BYTES) {
            const auto oldest =
                std::ranges::find_if(_arrivals, [](const Arrival& arrival) { return !arrival.text.empty(); });
            held -= oldest->text.size();
            drop(oldest);
        }
    }

    /// Said once for each crowd, which may come faster than any log should take it.
    void drop(std::deque<Arrival>::iterator arrival)
    {
        if (!std::exchange(_isCrowded, true))
            logError("later starts crowd in, so those that have waited longest are dropped to make room");
        _arrivals.erase(arrival);
    }

    HandOn _handOn;
    std::deque<Arrival> _arrivals;
    bool _isCrowded = false;
};

/// Takes every start that is waiting in the socket's queue.
void admitWaiting(const FileDescriptor& listener, Arrivals& arrivals)
{
    for (;;) {
        // Not blocking, so that the loop never waits on a sender to take its receipt.
        auto connection = std::make_shared<FileDescriptor>(
            accept4(listener.number(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!*connection)
            return;
        arrivals.admit(std::move(connection));
    }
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

    const auto handOn = [onLaunch, mailbox = Loop::current().mailbox()](Arrival& arrival) {
        arrival.text.pop_back();
        mailbox.post([onLaunch, connection = arrival.connection, launchString = std::move(arrival.text)] {
            // Without a receipt, the sender becomes the app once this one has ended.
            if (!Loop::current().exitCode() && sendMarked(*connection, ""))
                onLaunch(launchString);
        });
    };
    const auto job = [listener = _listener, handOn](std::stop_token stop) {
        Arrivals arrivals(handOn);
        for (;;) {
            auto descriptors = arrivals.descriptors();
            descriptors.push_back(listener->number());
            const auto readable = awaitReadable(descriptors, arrivals.nextDeadline(), stop);
            if (!readable)
                return;
            arrivals.receive(*readable);
            if (readable->back())
                admitWaiting(*listener, arrivals);
        }
    };
    return Worker("later launches", job);
}

} // namespace runtime
