#pragma once

#include "runtime/base/SharedLibrary.h"

#include <librtmp/log.h>
#include <librtmp/rtmp.h>

namespace runtime {

/// librtmp brings its own TLS and compression with it, which no program needs before its first RTMP stream.
struct RtmpLibrary {
    static constexpr const char* SONAME = "librtmp.so.1";

    const SharedLibrary library{SONAME};
    ORDWYN_IMPORT(library, RTMPPacket_Free);
    ORDWYN_IMPORT(library, RTMP_Close);
    ORDWYN_IMPORT(library, RTMP_Connect1);
    ORDWYN_IMPORT(library, RTMP_Init);
    ORDWYN_IMPORT(library, RTMP_LogSetCallback);
    ORDWYN_IMPORT(library, RTMP_ReadPacket);
    ORDWYN_IMPORT(library, RTMP_SendPacket);
    ORDWYN_IMPORT(library, RTMP_Serve);
};

/// The first call loads the library, and so belongs on a worker. Throws `std::runtime_error` when it is not installed.
const RtmpLibrary& librtmp();

} // namespace runtime
