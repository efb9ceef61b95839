#include "support/SoundServer.h"

#include <gmock/gmock.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace {

/// Run as root, as in CI, gives the tests of one program, and every program that they start, a shared-memory folder of
/// their own. A program that misses its sound server falls back on the JACK client, which keeps a store there for all
/// the processes of the user. Here the store goes with the test program, and is a failure: some program did not play to
/// the sound server that the tests gave it. Run as anyone else, the tests share the machine's folder.
class SharedMemoryOfItsOwn final : public testing::Environment {
public:
    /// Before any thread starts, since a thread that already runs keeps the machine's folder.
    SharedMemoryOfItsOwn()
    {
        if (geteuid() != 0)
            return;
        // Private, so that neither this mount nor those of the tests reach the machine's.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount("tmpfs", FOLDER, "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
            throw std::runtime_error(std::string("no shared-memory folder of the tests' own: ") + std::strerror(errno));
        _store = std::string(FOLDER) + "/jack_db-" + std::to_string(getuid());
    }

    void TearDown() override
    {
        if (_store && std::filesystem::exists(*_store))
            ADD_FAILURE() << "A program of these tests missed its sound server and reached the JACK store, " << *_store;
    }

private:
    static constexpr const char* FOLDER = "/dev/shm";

    std::optional<std::string> _store;
};

/// Gives the tests of one program, and every program that they start, a sound server of their own. Without one the
/// sound library falls back on the clients of other servers, and one of them keeps a store in the machine's shared
/// memory for all the processes of the user, which a day of test runs fills up.
class SoundOfItsOwn final : public testing::Environment {
public:
    void SetUp() override
    {
        _server.emplace(support::SoundServer::Recording::OFF);
        // The rest of the server's environment is for itself; the tests keep their own bus.
        for (const auto& [name, value] : _server->environment()) {
            if (name.starts_with("PULSE_"))
                setenv(name.c_str(), value->c_str(), 1);
        }
    }

    void TearDown() override { _server.reset(); }

private:
    std::optional<support::SoundServer> _server;
};

} // namespace

int main(int argc, char** argv)
{
    auto* sharedMemory = new SharedMemoryOfItsOwn;
    testing::InitGoogleMock(&argc, argv);
    // Torn down last, so that it looks for the store once the sound server and its clients have gone.
    testing::AddGlobalTestEnvironment(sharedMemory);
    testing::AddGlobalTestEnvironment(new SoundOfItsOwn);
    return RUN_ALL_TESTS();
}
