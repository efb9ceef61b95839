#pragma once

#include "runtime/base/ByteReader.h"

namespace runtime {

/// The unit of which bootstraps and fragments are made. Both fields are views into the data.
struct Box {
    std::string_view type;
    std::string_view content;
};

/// Throws `MalformedData`.
Box readBox(ByteReader& reader);

} // namespace runtime
