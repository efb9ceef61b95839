/*
 * Feeds arbitrary JSON to a player as its playlist object and watches what comes of it, with a new
 * viewing for each input.
 */
#include "fuzz/Target.h"
#include "fuzz/Viewing.h"
#include "runtime/data/Json.h"
#include "support/TestDeployment.h"

namespace fuzz {

namespace {

/// Plays a playlist object that is given as JSON.
class PlaylistObjectTarget final : public Target {
    void run(std::string_view input) override
    {
        const auto object = runtime::parseJson(input);
        // Text that is no JSON ends here, as the parser is not what this target tries.
        if (!object)
            return;
        Viewing viewing;
        viewing.origin.publish();
        viewing.player->setPlaylistObject(*object, viewing.options);
        viewing.watch();
    }

    // Stays in place from one run to the next, unlike the viewing.
    support::TestDeployment _deployment;
};

} // namespace

const char* const Target::FOLDER = "playlist-object";

std::unique_ptr<Target> Target::create()
{
    return std::make_unique<PlaylistObjectTarget>();
}

} // namespace fuzz
