#include "runtime/media/Preload.h"

#include "runtime/app/LibraryTree.h"
#include "runtime/base/Worker.h"
#include "runtime/media/pipeline/Ffmpeg.h"

namespace runtime {

void preloadDecoders()
{
    Worker("preload", [](const std::stop_token&) {
        using ffmpeg::Codecs;
        // The module is mapped meanwhile, and would wait for all of a tree loaded at once.
        const std::vector<std::string> libraries{Codecs::AVCODEC, Codecs::SWRESAMPLE, Codecs::SWSCALE};
        library_tree::loadOneAtATime(libraries);
        ffmpeg::codecs();
    });
}

} // namespace runtime
