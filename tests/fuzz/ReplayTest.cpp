/*
 * Runs one target over each file of its inputs folder in turn, within an ordinary GoogleTest
 * program.
 */
#include "fuzz/Target.h"
#include "support/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fuzz {
namespace {

TEST(Replay, SurvivesItsSeedsAndEarlierFindings)
{
    const auto folder = support::sourceFolder() + "/tests/fuzz/" + Target::FOLDER + "/inputs";
    const auto target = Target::create();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // A sanitizer's report would not name the input.
        std::cout << entry.path().filename() << std::endl;
        // Binary mode keeps the bytes as they are stored, line endings included, so the target
        // gets the exact input.
        std::ifstream file(entry.path(), std::ios::binary);
        EXPECT_NO_THROW(target->run(std::string(std::istreambuf_iterator(file), {})));
    }
}

} // namespace
} // namespace fuzz
