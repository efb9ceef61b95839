#include "runtime/data/Sha1.h"

#include <QCryptographicHash>

namespace runtime {

std::string sha1Hex(std::string_view bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString();
}

} // namespace runtime
