#include "runtime/app/Module.h"

#include "runtime/app/LibraryTree.h"
#include "runtime/base/Log.h"
#include "runtime/data/FileDescriptor.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>

#include <stdexcept>

namespace runtime {

namespace {

constexpr const char* ENTRY_POINT = "ordwynModuleEntry";
constexpr int ALL_SEALS = F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL;

/// The code is mapped from sealed memory, so nothing can change it after it was verified.
FileDescriptor sealedCopy(std::string_view bytes)
{
    FileDescriptor memory(memfd_create("ordwyn-module", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!memory || !memory.writeAll(bytes) || fcntl(memory.number(), F_ADD_SEALS, ALL_SEALS) != 0)
        throw std::runtime_error("there is no memory for it");
    return memory;
}

void* mapCode(FileDescriptor memory)
{
    void* library = dlopen(memory.path().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library)
        throw std::runtime_error(dlerror());
    // The loader knows a library by its path: under a reused number, the next module would be this one again.
    memory.release();
    return library;
}

bool liesIn(void* library, void* symbol)
{
    void* own = nullptr;
    void* holder = nullptr;
    Dl_info details;
    return dlinfo(library, RTLD_DI_LINKMAP, static_cast<void*>(&own)) == 0
        && dladdr1(symbol, &details, &holder, RTLD_DL_LINKMAP) != 0 && holder == own;
}

const ModuleEntry& entryOf(void* library)
{
    // The search goes on into what the module links to, where a plug-in would find the player's entry point.
    void* entryPoint = dlsym(library, ENTRY_POINT);
    if (!entryPoint || !liesIn(library, entryPoint))
        throw std::runtime_error("it has no entry point");
    return *reinterpret_cast<const ModuleEntry* (*)()>(entryPoint)();
}

} // namespace

std::unique_ptr<Module> Module::load(const VerifiedModule& verified)
{
    try {
        auto memory = sealedCopy(verified.bytes());
        const ModuleEntry& entry = [&]() -> const ModuleEntry& {
            // The start waits for the module, and nothing waits yet for the libraries that load meanwhile. The copy
            // needs no loader, so they go on while it is made.
            const library_tree::UrgentLoad urgent;
            return entryOf(mapCode(std::move(memory)));
        }();
        return std::make_unique<Module>(entry);
    } catch (const std::exception& error) {
        trace(std::string("a module cannot be loaded: ") + error.what());
        return nullptr;
    }
}

Module::Module(const ModuleEntry& entry)
    : _root(entry.createRoot())
    , _onUnload(entry.onUnload)
{
}

Module::~Module()
{
    try {
        if (_onUnload)
            _onUnload();
    } catch (const std::exception& error) {
        logError(std::string("a module failed while unloading: ") + error.what());
    }
}

} // namespace runtime
