#include "runtime/app/Deployment.h"

#include "runtime/base/Log.h"
#include "runtime/base/Replacement.h"
#include "runtime/base/Text.h"
#include "runtime/data/Files.h"
#include "runtime/data/Json.h"

#include <algorithm>
#include <cstdlib>

namespace runtime {

namespace {

DeploymentError badSetting(std::string_view key)
{
    return DeploymentError("the deployment's setting " + std::string(key) + " is missing or of the wrong type");
}

enum class Form { Text, Texts };

/// Every setting that the system reads, in the order of docs/deployment.md. They are read deep inside events,
/// where an error is only logged, so the start checks them all. Empty texts and lists are allowed.
constexpr std::pair<std::string_view, Form> SETTINGS[]{
    {"app.id", Form::Text},
    {"app.fileName", Form::Text},
    {"app.name", Form::Text},
    {"app.versionNumber", Form::Text},
    {"app.amazonStoreId", Form::Text},
    {"domains.trusted", Form::Texts},
    {"domains.playlist", Form::Texts},
    {"domains.embed", Form::Texts},
    {"domains.statisticsEnvironment", Form::Texts},
    {"hosts.configuration", Form::Text},
    {"hosts.mediaSelection", Form::Text},
    {"hosts.tokenIssuing", Form::Text},
    {"hosts.translations", Form::Text},
    {"hosts.networkStatus", Form::Text},
    {"hosts.usageStatistics", Form::Text},
    {"hosts.pageStatistics", Form::Text},
    {"hosts.eventLogging", Form::Text},
    {"hosts.analyticsCollection", Form::Text},
    {"hosts.audienceMeasurement", Form::Text},
    {"hosts.panelMeasurement", Form::Text},
    {"hosts.realUserMonitoring", Form::Text},
    {"links.homePage", Form::Text},
    {"links.privacy", Form::Text},
    {"links.terms", Form::Text},
    {"links.crossDomainPolicy", Form::Text},
    {"mediaSelection.namespaceHost", Form::Text},
    {"mediaSelection.requestProof", Form::Text},
    {"statistics.accountPath", Form::Text},
    {"statistics.collectionKey", Form::Text},
    {"audienceMeasurement.customerId", Form::Text},
    {"audienceMeasurement.publisherSecret", Form::Text},
    {"audienceMeasurement.ownHost", Form::Text},
    {"modules.publicKey", Form::Text},
    {"modules.pluginLocations", Form::Texts},
};

} // namespace

std::string Deployment::path()
{
    if (const char* named = std::getenv("ORDWYN_DEPLOYMENT"); named && *named)
        return named;
    return packagedPath("/deployment.json");
}

const Deployment& Deployment::current()
{
    if (const auto* replacement = Replacement<Deployment>::current())
        return *replacement;
    static const auto packaged = fromFile(path());
    return packaged;
}

bool Deployment::check()
{
    try {
        const auto& deployment = current();
        for (const auto& [key, form] : SETTINGS) {
            if (form == Form::Text)
                deployment.text(key);
            else
                deployment.texts(key);
        }
        return true;
    } catch (const DeploymentError& error) {
        logError(error.what());
        return false;
    }
}

Deployment Deployment::fromFile(const std::string& path)
{
    const auto text = readFile(path);
    if (!text)
        throw DeploymentError("cannot read the deployment settings in " + path);
    const auto settings = parseJson(*text);
    if (!settings || !settings->isRecord())
        throw DeploymentError("the deployment settings in " + path + " are not a well-formed JSON object");
    return Deployment(*settings);
}

Deployment::Deployment(Value settings)
    : _settings(std::move(settings))
{
}

std::string Deployment::text(std::string_view key) const
{
    return find(key, Value::Kind::Text).toText();
}

std::vector<std::string> Deployment::texts(std::string_view key) const
{
    const auto list = find(key, Value::Kind::List);
    if (!std::ranges::all_of(*list.asList(), &Value::isText))
        throw badSetting(key);
    return list.as<std::vector<std::string>>();
}

double Deployment::number(std::string_view key) const
{
    return find(key, Value::Kind::Number).toNumber();
}

Value Deployment::find(std::string_view key, Value::Kind kind) const
{
    auto value = _settings;
    for (const auto& name : split(key, "."))
        value = value[name];
    if (value.kind() != kind)
        throw badSetting(key);
    return value;
}

} // namespace runtime
