#include "runtime/display/ImageLoader.h"

namespace runtime {

void ImageLoader::onCreated()
{
    Container::onCreated();
    _download->addEventListener(Event::COMPLETE, {this, &ImageLoader::onDownloaded});
    _download->addEventListener(IoErrorEvent::IO_ERROR, relay());
}

void ImageLoader::load(HttpRequest request)
{
    const auto self = shared(this);
    unload();
    _download->load(std::move(request));
}

void ImageLoader::close()
{
    _download->close();
}

void ImageLoader::unload()
{
    removeChild(std::exchange(_content, nullptr));
}

void ImageLoader::onDownloaded()
{
    _content = Bitmap::decode(_download->data());
    if (!_content) {
        dispatchEvent(IoErrorEvent("the data is not an image that can be shown"));
        return;
    }
    addChild(_content);
    dispatchEvent(Event(Event::COMPLETE));
}

} // namespace runtime
