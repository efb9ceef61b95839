/*
 * Lowercases UTF-8 text by a round trip through a `QString`.
 */
#include "runtime/display/LetterCase.h"

#include <QString>

namespace runtime {

std::string toLowerInAnyScript(std::string_view text)
{
    return QString::fromUtf8(text).toLower().toStdString();
}

} // namespace runtime
