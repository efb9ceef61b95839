/*
 * Brings images from a download or a packaged file into one path: `show` decodes the bytes, adds
 * the bitmap as a child and dispatches the outcome. Starting either kind of load first removes the
 * present image and cancels a pending packaged load.
 */
#include "runtime/display/ImageLoader.h"

#include "runtime/data/Files.h"

namespace runtime {

void ImageLoader::onCreated()
{
    Container::onCreated();
    _download->addEventListener(Event::COMPLETE, {this, [this] { show(_download->data()); }});
    _download->addEventListener(IoErrorEvent::IO_ERROR, relay());
}

void ImageLoader::load(HttpRequest request)
{
    // Holds a reference until the method returns, so the loader outlives the calls below even if
    // the last other owner lets go.
    const auto self = shared(this);
    unload();
    _packagedLoad.cancel();
    _download->load(std::move(request));
}

void ImageLoader::loadPackaged(std::string_view path)
{
    const auto self = shared(this);
    unload();
    // Stops a running download too, or its image could arrive after the packaged one.
    close();
    _packagedLoad.start(0ms, {this, [this, file = packagedPath(path)] { show(readFile(file).value_or("")); }});
}

void ImageLoader::close()
{
    _download->close();
    _packagedLoad.cancel();
}

void ImageLoader::unload()
{
    // `_content` is already null while the child is being removed.
    removeChild(std::exchange(_content, nullptr));
}

void ImageLoader::show(std::string_view bytes)
{
    _content = Bitmap::decode(bytes);
    if (!_content) {
        dispatchEvent(IoErrorEvent("the data is not an image that can be shown"));
        return;
    }
    addChild(_content);
    dispatchEvent(Event(Event::COMPLETE));
}

} // namespace runtime
