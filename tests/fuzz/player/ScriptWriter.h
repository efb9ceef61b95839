#pragma once

#include "runtime/base/Value.h"

#include <cstdint>

namespace fuzz {

/// A script for `runScript` that depends on the seed alone. Most of its payloads are nearly right, since one that
/// is all wrong gets no further than the first check.
runtime::List writeScript(std::uint32_t seed);

} // namespace fuzz
