#include "runtime/media/Preload.h"

#include "runtime/base/Worker.h"
#include "runtime/media/pipeline/Ffmpeg.h"

namespace runtime {

void preloadDecoders()
{
    Worker("preload", [](const std::stop_token&) { ffmpeg::codecs(); });
}

} // namespace runtime
