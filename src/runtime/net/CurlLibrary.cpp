#include "runtime/net/CurlLibrary.h"

namespace runtime {

CurlLibrary::CurlLibrary()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

const CurlLibrary& libcurl()
{
    static const CurlLibrary loaded;
    return loaded;
}

} // namespace runtime
