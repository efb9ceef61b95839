#include "runtime/media/pipeline/Ffmpeg.h"

namespace runtime::ffmpeg {

Codecs::Codecs()
{
    // Damaged input is an everyday matter, and is reported as a status.
    av_log_set_level(AV_LOG_QUIET);
}

const Codecs& codecs()
{
    static const Codecs loaded;
    return loaded;
}

const Containers& containers()
{
    static const Containers loaded;
    return loaded;
}

} // namespace runtime::ffmpeg
