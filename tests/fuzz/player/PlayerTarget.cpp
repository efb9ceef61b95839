#include "fuzz/Target.h"
#include "fuzz/player/ScriptRunner.h"
#include "runtime/data/Json.h"

namespace fuzz {

namespace {

/// Replays scripts. `player-driver` makes up new ones.
class PlayerTarget final : public Target {
    void run(std::string_view input) override { runScript(*runtime::parseJson(input).value().asList()); }
};

} // namespace

const char* const Target::FOLDER = "player";

std::unique_ptr<Target> Target::create()
{
    return std::make_unique<PlayerTarget>();
}

} // namespace fuzz
