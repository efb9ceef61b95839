#pragma once

#include "runtime/base/Value.h"

namespace fuzz {

/// Acts a script out on a new whole player. A script is a list of steps, each a list of a verb and its arguments:
///
///     [["launch", {}], ["inside", "playing", ["call", "stop"]], ["load", [{}], {"autoPlay": true}], ["wait", 500]]
void runScript(const runtime::List& script);

} // namespace fuzz
