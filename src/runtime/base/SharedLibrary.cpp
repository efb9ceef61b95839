#include "runtime/base/SharedLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace runtime {

namespace {

void* found(void* address)
{
    return address ? address : throw std::runtime_error(dlerror());
}

} // namespace

SharedLibrary::SharedLibrary(const char* soname)
    : _handle(found(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)))
{
}

void* SharedLibrary::symbol(const char* name) const
{
    return found(dlsym(_handle, name));
}

} // namespace runtime
