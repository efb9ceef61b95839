/*
 * Returns the two folder paths that the build defines as macros.
 */
#include "support/Paths.h"

namespace support {

std::string sourceFolder()
{
    return SOURCE_FOLDER;
}

std::string buildFolder()
{
    return BUILD_FOLDER;
}

} // namespace support
