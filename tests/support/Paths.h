#pragma once

#include <string>

namespace support {

/// The root of the checkout, and the build folder that this test program came from.
std::string sourceFolder();
std::string buildFolder();

} // namespace support
