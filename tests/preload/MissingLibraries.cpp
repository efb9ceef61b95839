// Preloaded into a program, this makes the libraries named in MISSING_LIBRARIES, separated by ":", fail to load when
// the program loads them by name, as if they were not installed. Those that other libraries need still load with them.

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool isMissing(std::string_view name)
{
    const char* missing = std::getenv("MISSING_LIBRARIES");
    for (std::string_view rest = missing ? missing : ""; !rest.empty();) {
        const auto end = rest.find(':');
        if (rest.substr(0, end) == name)
            return true;
        rest = end == std::string_view::npos ? "" : rest.substr(end + 1);
    }
    return false;
}

} // namespace

extern "C" void* dlopen(const char* name, int mode)
{
    static auto* const load = reinterpret_cast<void* (*)(const char*, int)>(dlsym(RTLD_NEXT, "dlopen"));
    // The loader's own failure for a file that is not there, so that dlerror says what it would say.
    return load(name && isMissing(name) ? (std::string(name) + ".missing").c_str() : name, mode);
}
