#pragma once

#include "runtime/base/Value.h"

// AMF0, in which RTMP commands and the script data of FLV are written. Safe on any thread.
namespace runtime {

/// All the values in the bytes: for script data, the callback's name and then its arguments. Objects and
/// associative arrays become loose records, and a date its milliseconds since 1970. Throws `MalformedData`,
/// also for data that is nested too deeply, holds too many values or contains itself.
List decodeAmf(std::string_view bytes);

/// Throws `TypeError` for a value that `decodeAmf` would refuse for its depth, or that has an oversized key.
std::string encodeAmf(const List& values);

} // namespace runtime
