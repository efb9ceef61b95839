#include "runtime/data/Sha1.h"

#include "runtime/base/Text.h"

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/sha.h>
}

#include <memory>

namespace runtime {

std::string sha1Hex(std::string_view bytes)
{
    constexpr int BITS = 160;

    const std::unique_ptr<AVSHA, decltype(&av_free)> state(av_sha_alloc(), av_free);
    if (!state)
        throw std::bad_alloc();
    std::string digest(BITS / 8, '\0');
    av_sha_init(state.get(), BITS);
    av_sha_update(state.get(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    av_sha_final(state.get(), reinterpret_cast<std::uint8_t*>(digest.data()));
    return toHex(digest);
}

} // namespace runtime
