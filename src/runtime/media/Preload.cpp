#include "runtime/media/Preload.h"

#include "runtime/app/LibraryTree.h"
#include "runtime/base/ScopeExit.h"
#include "runtime/base/Worker.h"
#include "runtime/media/pipeline/Decoder.h"
#include "runtime/media/pipeline/Ffmpeg.h"
#include "runtime/media/rtmp/RtmpLibrary.h"
#include "runtime/net/CurlLibrary.h"

#include <future>
#include <mutex>

namespace runtime {

namespace {

/// The network's libraries load while the toolkit connects, which asks the loader for symbols and plug-ins throughout.
/// The loader's lock is no queue: a thread that waits for it is woken when it is let go, but the worker would take it
/// again for its next library before that thread runs. A sleep, however short, lets the waiting thread have it; the
/// system makes every sleep last some 50 µs at least, so a shorter one would change nothing.
constexpr std::chrono::microseconds LOADER_HAND_OVER{50};

std::mutex preloadsMutex;
std::shared_future<void> lastPreload;

/// Runs `load` on a worker once the preloads started before it are done. They would take turns with the loader's lock
/// anyway, and the first started is the first needed.
void preloadInTurn(const char* name, std::function<void()> load)
{
    const auto done = std::make_shared<std::promise<void>>();
    const std::lock_guard lock(preloadsMutex);
    auto before = std::exchange(lastPreload, done->get_future().share());
    Worker(name, [before = std::move(before), done, load = std::move(load)](const std::stop_token&) {
        if (before.valid())
            before.wait();
        // Also when the load fails, or the next would wait for ever.
        const ScopeExit finished([&done] { done->set_value(); });
        load();
    });
}

} // namespace

void preloadDecoders()
{
    preloadInTurn("preload", [] {
        using ffmpeg::Codecs;
        // The module is mapped meanwhile, and would wait for all of a tree loaded at once.
        const std::vector<std::string> libraries{Codecs::AVCODEC, Codecs::SWRESAMPLE, Codecs::SWSCALE};
        library_tree::loadOneAtATime(libraries);
        Decoder::prepare();
    });
}

void preloadNetwork()
{
    preloadInTurn("net-preload", [] {
        const std::vector<std::string> libraries{CurlLibrary::SONAME, RtmpLibrary::SONAME};
        library_tree::loadOneAtATime(libraries, LOADER_HAND_OVER);
        libcurl();
        librtmp();
    });
}

} // namespace runtime
