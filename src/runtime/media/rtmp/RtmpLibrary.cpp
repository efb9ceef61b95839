#include "runtime/media/rtmp/RtmpLibrary.h"

namespace runtime {

const RtmpLibrary& librtmp()
{
    static const RtmpLibrary loaded;
    return loaded;
}

} // namespace runtime
