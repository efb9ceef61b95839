#include "runtime/base/Random.h"

#include "runtime/base/Replacement.h"

#include <random>

namespace runtime {

double randomFraction()
{
    if (auto* source = Replacement<RandomSource>::current())
        return source->next();

    static std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return static_cast<double>(engine() >> 11) * 0x1p-53;
}

} // namespace runtime
