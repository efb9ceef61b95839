/*
 * Applies a series of launch strings to one set of parameters and checks after each where the
 * service addresses point. The configuration is read from a cookie that the constructor fills
 * once. The mediator is new for each run but shared by its strings, so what one string leaves
 * behind meets the next.
 */
#include "fuzz/Target.h"
#include "runtime/base/Text.h"
#include "runtime/base/Url.h"
#include "runtime/data/Json.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/config/SettingsCookie.h"
#include "shell/fixtures/Device.h"
#include "shell/launch/LaunchConstants.h"
#include "shell/launch/SamlToken.h"

namespace fuzz {

using namespace shell;
using runtime::make;

namespace {

// Values that do not parse as a URL are passed over. The dot put in front lets the domain itself
// match but not a longer name: "ordwyn.localhost" passes, while "notordwyn.localhost" becomes
// ".notordwyn.localhost" and fails.
void expectTrustedEndpoints(const LaunchParametersMediator& parameters)
{
    using Key = LaunchConstants;
    for (const auto key : {Key::MEDIATION_URL, Key::SAML_MEDIATION_URL, Key::CUSTOM_DAX_URL, Key::PEXA_URL}) {
        if (const auto url = runtime::Url::parse(parameters.getValue(key).as<std::string>())) {
            EXPECT_THAT("." + runtime::toLower(url->host()), testing::EndsWith(".ordwyn.localhost")) << key;
        }
    }
}

/// Launch strings that reach one running app in turn. None may lead its requests out of the trusted domain.
class LaunchTarget final : public Target, private Device {
public:
    LaunchTarget()
    {
        storage.makeUnusable();
        _cookie = make<SettingsCookie>();
        _cookie->setConfigFile(R"({"mediator": "http://{host}/{mediaset}/{id}",
            "mediaProfiles": {"all": {"mediaset_wifi": "set"}}, "profiles": {"default": {"default": "all"}}})");
    }

private:
    void TestBody() override {}

    void run(std::string_view input) override
    {
        // The lasting one would collect the calls of every run.
        support::ScriptedNativePart freshNative;
        const auto configuration = make<ConfigurationFile>(_cookie);
        configuration->loadFromCache();
        const auto parameters = make<LaunchParametersMediator>(device);
        for (const auto& launchString : runtime::split(input, SEPARATOR)) {
            parameters->setParameters({launchString});
            parameters->overrideMediaSet(*configuration, "phone");
            // Comes after the media set is overridden, so the check sees the parameters with the
            // configuration's part applied.
            expectTrustedEndpoints(*parameters);
            withoutSamlToken(parameters->getValue(LaunchConstants::PLAYLIST_OBJECT).toText());
            runtime::toJson(parameters->keyValueStore());
        }
    }

    std::shared_ptr<SettingsCookie> _cookie;
};

} // namespace

const char* const Target::FOLDER = "launch";

std::unique_ptr<Target> Target::create()
{
    return std::make_unique<LaunchTarget>();
}

} // namespace fuzz
