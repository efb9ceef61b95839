#pragma once

#include "runtime/app/ModuleSignature.h"
#include "runtime/base/Object.h"

#include <cstdint>

namespace runtime {

/// What a module tells its loader. Declare it with `ORDWYN_MODULE`.
struct ModuleEntry {
    std::shared_ptr<Object> (*createRoot)();
    /// Stops and releases what the module's statics hold.
    void (*onUnload)();
};

/// One loaded instance of a module, with statics of its own. Its code stays mapped for the life of the
/// process, so the objects that it made may outlive it.
class Module {
public:
    /// The cap for the download of a module.
    static constexpr std::uint64_t MAX_BYTES = 256 << 20;

    /// Runs the module's code and makes its root. Null, with the reason in the trace, when the bytes are no
    /// loadable module or give no root. The shared libraries of ours that it needs must already be loaded.
    static std::unique_ptr<Module> load(const VerifiedModule& verified);

    explicit Module(const ModuleEntry& entry);
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    /// Unloads: runs the module's hook, and then lets go of the root.
    ~Module();

    const std::shared_ptr<Object>& root() const { return _root; }

private:
    std::shared_ptr<Object> _root;
    void (*_onUnload)();
};

template <class Root, void (*ON_UNLOAD)() = nullptr>
constexpr ModuleEntry moduleEntry()
{
    return {[]() -> std::shared_ptr<Object> { return make<Root>(); }, ON_UNLOAD};
}

} // namespace runtime

/// A module's one entry point, written once outside any namespace: `ORDWYN_MODULE(RootClass)`, or
/// `ORDWYN_MODULE(RootClass, unloadHook)`.
#define ORDWYN_MODULE(...)                                                                                             \
    extern "C" [[gnu::visibility("default")]] const runtime::ModuleEntry* ordwynModuleEntry()                          \
    {                                                                                                                  \
        static constexpr auto ENTRY = runtime::moduleEntry<__VA_ARGS__>();                                             \
        return &ENTRY;                                                                                                 \
    }
