#include "support/SoundServer.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

namespace {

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
    testing::InitGoogleMock(&argc, argv);
    testing::AddGlobalTestEnvironment(new SoundOfItsOwn);
    return RUN_ALL_TESTS();
}
