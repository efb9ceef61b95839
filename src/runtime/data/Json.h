#pragma once

#include "runtime/base/Value.h"

namespace runtime {

/// Any JSON value; objects become loose records in the order of their keys. Nothing when the text is
/// malformed or nested too deeply.
std::optional<Value> parseJson(std::string_view text);

/// One line of JSON, with records of any type written by field name. Absent fields are left out. NaN, the
/// infinities, any other absent value, and a list or record inside itself or nested too deeply become null.
std::string toJson(const Value& value);

} // namespace runtime
