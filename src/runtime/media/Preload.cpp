#include "runtime/media/Preload.h"

#include "runtime/app/LibraryTree.h"
#include "runtime/base/Worker.h"
#include "runtime/media/pipeline/Ffmpeg.h"
#include "runtime/media/rtmp/RtmpLibrary.h"
#include "runtime/net/CurlLibrary.h"

namespace runtime {

namespace {

/// The network's libraries load while the toolkit connects, which looks up symbols and loads its plug-ins
/// throughout. With a pause after each library, a thread that has waited for the loader meanwhile takes it next.
constexpr std::chrono::microseconds LOADER_PAUSE{50};

} // namespace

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

void preloadNetwork()
{
    Worker("net-preload", [](const std::stop_token&) {
        const std::vector<std::string> libraries{CurlLibrary::SONAME, RtmpLibrary::SONAME};
        library_tree::loadOneAtATime(libraries, LOADER_PAUSE);
        libcurl();
        librtmp();
    });
}

} // namespace runtime
