#pragma once

namespace runtime {

/// A library of the system that is loaded when it is wanted and not before `main`, and then stays.
class SharedLibrary {
public:
    /// Throws `std::runtime_error` when the library, or one of its functions below, is missing.
    explicit SharedLibrary(const char* soname);

    template <class Function>
    Function* function(const char* name) const
    {
        return reinterpret_cast<Function*>(symbol(name));
    }

private:
    void* symbol(const char* name) const;

    void* _handle;
};

} // namespace runtime

/// Declares a member with the name and the type of a C function, which points to that function in the library.
#define ORDWYN_IMPORT(library, name) decltype(::name)* const name = (library).function<decltype(::name)>(#name)
