/*
 * Each file that the tests try is checked by a fresh child process, which gives its verdict as an
 * exit status and at most one line on stderr. The parent writes the file, and startWith points the
 * child at it through the environment. The last test needs no child, as it reads a file directly
 * through fromFile.
 */
#include "runtime/app/Deployment.h"

#include "runtime/base/Text.h"
#include "runtime/data/Files.h"
#include "runtime/data/Json.h"
#include "support/Paths.h"
#include "support/TemporaryStorage.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace runtime {
namespace {

/// What a program does first, in a process of its own since the file is read once.
[[noreturn]] void startWith(const std::string& path)
{
    setenv("ORDWYN_DEPLOYMENT", path.c_str(), 1);
    // _Exit runs no destructors or exit handlers, so they can add nothing to the stderr text that
    // the patterns match.
    std::_Exit(Deployment::check() ? EXIT_SUCCESS : EXIT_FAILURE);
}

TEST(Deployment, IsFoundBesideTheProgramsUnlessAnotherIsNamed)
{
    EXPECT_EXIT(startWith(""), testing::ExitedWithCode(EXIT_SUCCESS), "^$");
    EXPECT_EXIT(startWith("/missing.json"), testing::ExitedWithCode(EXIT_FAILURE), "^[^\n]*/missing.json\n$");
}

TEST(Deployment, GivesOneLineWhenMalformed)
{
    const support::TemporaryStorage folder;
    const auto path = folder.pathOf("deployment.json");

    for (const auto* content : {"", "{\"app\":", "[]", "{}"}) {
        ASSERT_TRUE(replaceFile(path, content));
        EXPECT_EXIT(startWith(path), testing::ExitedWithCode(EXIT_FAILURE), "^[^\n]*deployment[^\n]*\n$") << content;
    }
}

TEST(Deployment, NamesASettingThatIsMissingOrOfTheWrongType)
{
    const support::TemporaryStorage folder;
    const auto path = folder.pathOf("deployment.json");
    // The packaged file holds every setting that the system reads, so the start needs each one of them.
    const auto packaged = readFile(support::sourceFolder() + "/deployment.json").value();

    for (const auto& section : parseJson(packaged)->keys()) {
        for (const auto& name : (*parseJson(packaged))[section].keys()) {
            const auto key = section + "." + name;
            // A setting that accepted 1.0 would fail here, so a numeric one in the packaged file
            // needs another fault.
            for (const auto& fault : {Value(), Value(1.0)}) {
                // Parsed anew for each fault, because set changes the tree in place and the last
                // fault would otherwise remain.
                const auto settings = *parseJson(packaged);
                settings[section].set(name, fault);
                ASSERT_TRUE(replaceFile(path, toJson(settings)));
                // The dots are escaped to match only themselves, and the spaces make the key a
                // word of its own.
                EXPECT_EXIT(startWith(path), testing::ExitedWithCode(EXIT_FAILURE),
                    "^[^\n]* " + replaceAll(key, ".", "\\.") + " [^\n]*\n$")
                    << describe(fault);
            }
        }
    }
}

TEST(Deployment, ReadsByDottedKeyAndRefusesAWrongType)
{
    const support::TemporaryStorage folder;
    const auto path = folder.pathOf("deployment.json");
    ASSERT_TRUE(replaceFile(path, R"({"a": {"text": "x", "list": ["y"], "mixed": ["y", 1], "number": 2}})"));
    const auto deployment = Deployment::fromFile(path);

    EXPECT_EQ(deployment.text("a.text"), "x");
    EXPECT_THAT(deployment.texts("a.list"), testing::ElementsAre("y"));
    EXPECT_EQ(deployment.number("a.number"), 2);
    EXPECT_THROW(deployment.text("a.text.deeper"), DeploymentError);
    EXPECT_THROW(deployment.texts("a.text"), DeploymentError);
    // One number among the texts refuses the whole list; it is not skipped.
    EXPECT_THROW(deployment.texts("a.mixed"), DeploymentError);
}

} // namespace
} // namespace runtime
