/*
 * Builds the settings for a test from the packaged file: hosts are moved to loopback first, then
 * the fixed secrets are set, and the caller's overrides come last, so they win over both.
 */
#include "support/TestDeployment.h"

#include "runtime/base/Text.h"
#include "support/Paths.h"

namespace support {

using namespace runtime;

namespace {

// Text comes back as a new value, but the fields of a record are set in place, which is why the
// constructor can drop the result.
Value onLoopback(const Value& setting)
{
    if (setting.isText())
        return replaceAll(setting.toText(), "ordwyn.example", "ordwyn.localhost");
    if (const auto list = setting.asList()) {
        for (auto& element : *list)
            element = onLoopback(element);
    }
    for (const auto& key : setting.keys())
        setting.set(key, onLoopback(setting[key]));
    return setting;
}

} // namespace

TestDeployment::TestDeployment(std::initializer_list<std::pair<std::string_view, Value>> overrides)
    : Deployment(fromFile(sourceFolder() + "/deployment.json"))
{
    onLoopback(settings());
    set("mediaSelection.requestProof", REQUEST_PROOF);
    set("statistics.collectionKey", COLLECTION_KEY);
    set("audienceMeasurement.customerId", CUSTOMER_ID);
    set("audienceMeasurement.publisherSecret", PUBLISHER_SECRET);
    for (const auto& [key, value] : overrides)
        set(key, value);
}

// Splits at the first dot: "statistics.collectionKey" is the setting "collectionKey" of the
// section "statistics". The check turns a misspelt key into an error instead of a new setting that
// nothing reads.
void TestDeployment::set(std::string_view key, const Value& value)
{
    const auto dot = key.find('.');
    const auto section = settings()[key.substr(0, dot)];
    const auto name = key.substr(dot + 1);
    if (!section.has(name))
        throw DeploymentError("the deployment has no setting " + std::string(key));
    section.set(name, value);
}

void TestDeployment::setAllHosts(std::string_view host)
{
    const auto hosts = settings()["hosts"];
    for (const auto& name : hosts.keys())
        hosts.set(name, host);
}

} // namespace support
