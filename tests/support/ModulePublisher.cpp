/*
 * Reads built modules from the build folder and signs them with a key whose public half the
 * constructor enters in the deployment's settings; a module without a file throws.
 */
#include "support/ModulePublisher.h"

#include "runtime/data/Files.h"
#include "support/Paths.h"
#include "support/TestDeployment.h"

namespace support {

ModulePublisher::ModulePublisher(TestDeployment& deployment)
{
    deployment.set("modules.publicKey", _key.publicHex());
}

std::string ModulePublisher::publish(std::string_view name) const
{
    const auto path = buildFolder() + "/modules/" + std::string(name) + ".so";
    const auto bytes = runtime::readFile(path);
    if (!bytes)
        throw std::runtime_error(path + " has not been built");
    return sign(*bytes);
}

} // namespace support
