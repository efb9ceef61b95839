/*
 * Puts together the screen, the home folder and the origin that the player needs, and starts the
 * player with an environment drawn from all three. What the player did is then judged from
 * outside: by frame numbers read from screenshots and by the requests in the origin's log.
 */
#include "support/Desktop.h"

#include "runtime/base/Text.h"
#include "support/Paths.h"

namespace support {

Desktop::Desktop(EnvironmentChanges environment, Placement placement)
    : _origin(std::move(placement.origin))
    , _environment(_screen.environment(std::move(environment)))
    , _appWrapper(std::move(placement.app))
{
    // `insert` leaves existing names alone, so the variables already in `_environment` win over
    // the origin's, and both win over the two folders below.
    _environment.insert(_origin.environment().begin(), _origin.environment().end());
    _environment.insert({{"XDG_DATA_HOME", _home.path()}, {"XDG_RUNTIME_DIR", _home.path()}});
}

std::string Desktop::storagePath(std::string_view name) const
{
    return _home.pathOf("example.ordwyn.mediaplayer/").append(name);
}

std::string Desktop::socketPath() const
{
    return _home.pathOf("example.ordwyn.mediaplayer.socket");
}

std::unique_ptr<ChildProcess> Desktop::start(const std::string& launchString, EnvironmentChanges more) const
{
    // Here too the names already present stay, so `more` overrides the common environment.
    more.insert(_environment.begin(), _environment.end());
    auto command = _appWrapper;
    command.insert(command.end(), {buildFolder() + "/bin/ordwyn-player", launchString});
    return std::make_unique<ChildProcess>(command, more);
}

std::unique_ptr<ChildProcess> Desktop::play(std::string_view sample, std::string_view pairs) const
{
    return start(_origin.launchString(sample).append(pairs));
}

double Desktop::waitForMovingPicture() const
{
    // Two steps forward in a row, which neither a poster nor a bar that slides over the picture can give.
    constexpr int LONGEST_STEP = 5 * FRAME_RATE;
    int frame = 0;
    int steps = 0;
    window().waitFor([&](const Screenshot& shot) {
        // Readings of 300, 310 and 315 give a step too long to count, then two good ones, and the
        // result is 315 / 25 = 12.6 seconds. An unchanged frame leaves the count alone, while a
        // step back clears it.
        const int next = shot.frameNumber();
        if (const int step = next - std::exchange(frame, next); step != 0)
            steps = step > 0 && step < LONGEST_STEP ? steps + 1 : 0;
        return steps == 2;
    });
    return double(frame) / FRAME_RATE;
}

std::vector<std::string> Desktop::requests(std::string_view part) const
{
    std::vector<std::string> targets;
    for (const auto& request : _origin.requests()) {
        if (runtime::contains(request.target, part))
            targets.push_back(request.target);
    }
    return targets;
}

bool Desktop::hasReportedError(std::string_view code) const
{
    // The "&" ends the code, so a search for 10 does not find 101.
    const auto mark = "control_id=error_" + std::string(code);
    return !requests(code.empty() ? mark : mark + "&").empty();
}

} // namespace support
