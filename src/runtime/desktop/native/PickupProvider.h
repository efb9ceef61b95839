#pragma once

#include "runtime/base/Value.h"

namespace runtime {

/// The device's play history: the shared object "pickup" keeps the latest hand-off for each pair of "provider" and
/// "playlist", and forgets the oldest. The provider's address is only ever data.
void storePickup(const Value& handOff);

} // namespace runtime
