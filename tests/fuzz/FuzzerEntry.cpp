#include "fuzz/Target.h"

#include <gtest/gtest.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Never destroyed, since it stands on statics that would go first.
    static auto* const target = fuzz::Target::create().release();
    target->run({reinterpret_cast<const char*>(data), size});
    if (testing::Test::HasFailure())
        std::abort();
    return 0;
}
