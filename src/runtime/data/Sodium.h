#pragma once

#include <sodium.h>

#include <stdexcept>
#include <string>
#include <string_view>

/// What the runtime's users of libsodium share.
namespace runtime::sodium {

/// Comes before any other use of the library.
inline void initialise()
{
    if (sodium_init() < 0)
        throw std::runtime_error("the cryptography library cannot start");
}

inline const unsigned char* in(std::string_view bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

inline unsigned char* out(std::string& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

inline std::string randomBytes(std::size_t count)
{
    initialise();
    std::string bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

} // namespace runtime::sodium
