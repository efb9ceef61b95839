/*
 * Gathers the facts about the runtime, kernel and processor once, and hands out that record unless
 * a replacement is installed.
 */
#include "runtime/app/SystemFacts.h"

#include "runtime/base/Replacement.h"
#include "runtime/base/Text.h"

#include <sys/utsname.h>

#include <thread>

namespace runtime {

namespace {

constexpr std::string_view PRODUCT_NAME = "OrdwynRuntime";
constexpr std::string_view PRODUCT_VERSION = "1.0.0.0";

// The first matching prefix decides: "x86_64" gives "x86" and "aarch64" gives "ARM", while
// "riscv64" matches none and comes back unchanged.
std::string architectureOf(std::string_view machine)
{
    static constexpr std::pair<std::string_view, std::string_view> FAMILIES[] = {
        {"x86", "x86"}, {"i686", "x86"}, {"aarch", "ARM"}, {"arm", "ARM"}, {"ppc", "PowerPC"}};

    for (const auto& [prefix, family] : FAMILIES) {
        if (machine.starts_with(prefix))
            return std::string(family);
    }
    return std::string(machine);
}

SystemFacts gatherFacts()
{
    // Zeroed, so the texts are empty rather than garbage if `uname` fails.
    utsname system{};
    uname(&system);

    SystemFacts facts;
    facts.productName = PRODUCT_NAME;
    facts.productVersion = PRODUCT_VERSION;
    facts.versionText = "LNX " + replaceAll(PRODUCT_VERSION, ".", ",");
    facts.operatingSystem = join({system.sysname, system.release}, " ");
    facts.cpuArchitecture = architectureOf(system.machine);
    // The processor count is 0 when the library cannot tell.
    facts.deviceDescription = join({facts.productName + " " + facts.versionText, facts.operatingSystem, system.machine,
                                       std::to_string(std::thread::hardware_concurrency()) + " processors"},
        "; ");
    return facts;
}

} // namespace

const SystemFacts& SystemFacts::current()
{
    // Gathered on the first call and then kept, but the replacement is looked up on every call, so
    // it takes effect even after that.
    static const auto facts = gatherFacts();
    const auto* replacement = Replacement<SystemFacts>::current();
    return replacement ? *replacement : facts;
}

} // namespace runtime
