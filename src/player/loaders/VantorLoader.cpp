/*
 * Intercepts the I/O error of an image load and dispatches a plain event in its place, chosen by
 * the flag given at construction.
 */
#include "player/loaders/VantorLoader.h"

#include "runtime/net/UrlLoader.h"

namespace player {

using runtime::IoErrorEvent;

VantorLoader::VantorLoader(bool surfaceIOerrors)
    : _surfaceIOerrors(surfaceIOerrors)
{
}

void VantorLoader::load(runtime::HttpRequest request)
{
    constexpr int AHEAD_OF_OTHERS = 1;
    // Listening starts before the request does, and at a raised priority, so that `onIoError` can
    // stop the event before listeners of default priority see it.
    addEventListener(IoErrorEvent::IO_ERROR, {this, &VantorLoader::onIoError}, runtime::Capture::No, AHEAD_OF_OTHERS);
    ImageLoader::load(std::move(request));
}

void VantorLoader::destroy()
{
    removeEventListener(IoErrorEvent::IO_ERROR, {this, &VantorLoader::onIoError});
}

void VantorLoader::onIoError(runtime::Event& error)
{
    error.stopImmediatePropagation();
    dispatchEvent(runtime::Event(_surfaceIOerrors ? IO_ERROR : ERROR));
}

} // namespace player
