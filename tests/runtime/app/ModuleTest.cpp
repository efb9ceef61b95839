/*
 * Signed modules are verified and loaded, and what their code does is followed through the trace
 * lines it writes. The fixture publishes one module and sends its trace to story, so an empty
 * story means that none of its code ran. load joins the two steps: only bytes that pass
 * verification reach Module::load.
 */
#include "runtime/app/Module.h"

#include "runtime/base/Log.h"
#include "runtime/data/Files.h"
#include "support/ModulePublisher.h"
#include "support/Paths.h"
#include "support/TemporaryStorage.h"
#include "support/TestDeployment.h"
#include "support/Trace.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace runtime {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::unique_ptr<Module> load(const std::string& bytes)
{
    const auto verified = VerifiedModule::verify(bytes);
    return verified ? Module::load(*verified) : nullptr;
}

class Modules : public testing::Test {
protected:
    support::TestDeployment deployment;
    support::ModulePublisher publisher{deployment};
    support::Trace story;
    TraceSink sink = [this](std::string_view line) { story.add(std::string(line)); };
    // Declared after sink and story, so it is undone before they are destroyed.
    Replacement<TraceSink> tracing{sink};
    const std::string bytes = publisher.publish("counting-module");
};

TEST_F(Modules, LoadTwiceOverAsTwoInstances)
{
    const auto first = load(bytes);
    const auto second = load(bytes);

    ASSERT_TRUE(first && second);
    // The second instance says root 1 again, not root 2, so the two share no counter.
    EXPECT_THAT(story.lines(), ElementsAre("mapped", "root 1", "mapped", "root 1"));
}

TEST_F(Modules, LeaveTheirObjectsUsableAfterUnloading)
{
    // The Module is a temporary and is gone after this line, while its root lives on. The root's
    // destructor still has to run afterwards.
    auto root = load(bytes)->root();
    root.reset();

    EXPECT_THAT(story.lines(), ElementsAre("mapped", "root 1", "unloaded", "root gone"));
}

TEST_F(Modules, RunNoCodeUnlessTheSignatureHolds)
{
    // With a signature of 64 bytes, size - 65 is the last signed byte and size - 1 the last of the
    // signature.
    for (const auto position : {std::size_t(0), bytes.size() / 2, bytes.size() - 65, bytes.size() - 1}) {
        auto changed = bytes;
        changed[position] ^= 1;
        EXPECT_FALSE(load(changed)) << position;
    }
    EXPECT_FALSE(load(""));
    EXPECT_FALSE(load(bytes.substr(0, bytes.size() - 64)));
    for (const auto& key : {SigningKey::generate().publicHex(), std::string(), std::string(64, '0')}) {
        deployment.set("modules.publicKey", key);
        EXPECT_FALSE(load(bytes)) << key;
    }
    EXPECT_THAT(story.lines(), IsEmpty());
}

TEST_F(Modules, StillLoadAfterSignedGarbageHasFailed)
{
    // The signature holds here, so the failure comes from loading.
    EXPECT_FALSE(load(publisher.sign("no module")));
    EXPECT_TRUE(load(bytes));
}

TEST_F(Modules, AreSignedByTheToolWhichNeverReplacesAKey)
{
    const support::TemporaryStorage folder;
    const auto run = [&](const std::string& arguments) {
        const auto tool = "'" + support::buildFolder() + "/bin/sign-module' ";
        return std::system(("cd '" + folder.path() + "' && " + tool + arguments).c_str());
    };

    ASSERT_EQ(run("keygen key > public"), 0);
    // The key exists by now. Had it been replaced, the public half kept from the first run would
    // not match the signature.
    ASSERT_EQ(run("keygen key > /dev/null"), 0);
    ASSERT_EQ(run("sign key '" + support::buildFolder() + "/modules/counting-module.so' signed"), 0);
    EXPECT_NE(run("sign key missing signed 2> /dev/null"), 0);

    // The first 64 characters are the key in hexadecimal; the line's end is left out.
    deployment.set("modules.publicKey", readFile(folder.pathOf("public")).value().substr(0, 64));
    EXPECT_TRUE(load(readFile(folder.pathOf("signed")).value()));
}

} // namespace
} // namespace runtime
