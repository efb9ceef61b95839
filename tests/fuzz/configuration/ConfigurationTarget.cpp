/*
 * Starts the app's configuration loading twice per input, against a scripted server that hands out
 * the input's policy and configuration. The settings cookie is made once per run and shared by
 * both starts, while the server, policy, configuration and loader are new for each. After loading,
 * the lookups are called only for their effects, as their results are dropped.
 */
#include "fuzz/Target.h"
#include "runtime/base/Text.h"
#include "shell/config/ConfigLoader.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/config/PolicyFile.h"
#include "shell/config/SettingsCookie.h"
#include "shell/fixtures/Device.h"

namespace fuzz {

using namespace shell;
using runtime::make;

namespace {

void consult(ConfigurationFile& configuration)
{
    configuration.getAsString("playerURL");
    configuration.getPlugins("example");
    configuration.getApplicationLinks();
    for (const bool isCellular : {false, true}) {
        configuration.getConfigMediaSet("Model One", "phone", isCellular, "default");
        configuration.getConfigMediaSet("unlisted", "phone", isCellular, "default");
    }
}

/// A policy and then a configuration. The app starts twice, the second time with what the first has kept.
class ConfigurationTarget final : public Target, private Device {
public:
    ConfigurationTarget() { storage.makeUnusable(); }

private:
    void TestBody() override {}

    void run(std::string_view input) override
    {
        // The lasting one would collect the calls of every run.
        support::ScriptedNativePart freshNative;
        // The first piece is the policy and the last the configuration. An input without a
        // separator serves as both, and of three pieces the middle one goes unused.
        const auto documents = runtime::split(input, SEPARATOR);
        const auto cookie = make<SettingsCookie>();
        for (int start = 0; start < 2; ++start) {
            support::ScriptedHttp server;
            server.answerPrefix("", {.body = documents.back()});
            server.answer(POLICY_URL, {.body = documents.front()});

            const auto policy = make<PolicyFile>(cookie, device, stage.stage());
            const auto configuration = make<ConfigurationFile>(cookie);
            const auto loader = make<ConfigLoader>(policy, configuration, launch);
            loader->load();
            clock.settle();
            policy->hasPlayerCacheExpired();
            consult(*configuration);
            // Settling once more lets work that is still due run while the objects of this start
            // exist.
            loader->destroy();
            clock.settle();
        }
    }
};

} // namespace

const char* const Target::FOLDER = "configuration";

std::unique_ptr<Target> Target::create()
{
    return std::make_unique<ConfigurationTarget>();
}

} // namespace fuzz
