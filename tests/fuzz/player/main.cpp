/*
 * Runs one generated script after another until the time is up or one fails, or replays a single
 * script from a file. Each script is saved before it runs, because a crash or a hang leaves no
 * later moment to do so.
 */
#include "fuzz/player/ScriptRunner.h"
#include "fuzz/player/ScriptWriter.h"
#include "runtime/data/Json.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace {

constexpr unsigned HANG_SECONDS = 120;

/// A step to a line, so that a finding can be cut down by deleting lines.
void save(const runtime::List& script, const char* path)
{
    std::ofstream file(path);
    // The lead is "[" before the first step and "," before the later ones, so two steps a and b
    // become "[a", ",b" and "]" on three lines.
    for (char lead = '['; const auto& step : script)
        file << std::exchange(lead, ',') << runtime::toJson(step) << '\n';
    file << "]\n";
}

bool survives(const runtime::List& script)
{
    // A new alarm replaces the pending one, so the limit holds for a single script. Unhandled, the
    // signal ends the process.
    alarm(HANG_SECONDS);
    fuzz::runScript(script);
    return !testing::Test::HasFailure();
}

bool survivesAgain(const char* path)
{
    std::ifstream file(path);
    return survives(*runtime::parseJson(std::string(std::istreambuf_iterator(file), {})).value().asList());
}

} // namespace

int main(int count, char** arguments)
{
    if (count == 2)
        return survivesAgain(arguments[1]) ? 0 : 1;
    if (count != 4) {
        std::cerr << "usage: player-driver FILE [SECONDS SEED]\n"
                     "Runs the scripts of that seed and the following ones. The one that fails is left in FILE.\n"
                     "With FILE alone, it runs the script in it.\n";
        return 2;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::stoi(arguments[2]));
    auto seed = static_cast<std::uint32_t>(std::stoul(arguments[3]));
    // Even with SECONDS at 0, one script runs.
    do {
        std::cout << "seed " << seed << std::endl;
        const auto script = fuzz::writeScript(seed++);
        save(script, arguments[1]);
        if (!survives(script))
            return 1;
    } while (std::chrono::steady_clock::now() < end);
}
