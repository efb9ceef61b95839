#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/net/UrlLoader.h"

namespace runtime {

/// Fetches an image and shows it as its child. A load ends, on a later turn, in one event on the loader:
/// `Event::COMPLETE`, or `IoErrorEvent::IO_ERROR` for a failed request and for data that is no image.
///
/// Until the image is there the loader measures nothing, so writes to its size are ignored.
class ImageLoader : public Container {
public:
    /// Unloads first. An earlier request runs on unheard, so one loader can send a row of beacons.
    virtual void load(HttpRequest request);
    /// The same for a picture that is packaged with the app, which no URL can name.
    void loadPackaged(std::string_view path);
    /// Aborts every request, in silence.
    void close();
    void unload();

    bool loading() const { return _download->loading() || _packagedLoad.pending(); }
    /// Null unless an image shows.
    const std::shared_ptr<Bitmap>& content() const { return _content; }

protected:
    void onCreated() override;

private:
    void show(std::string_view bytes);

    std::shared_ptr<UrlLoader> _download = make<UrlLoader>();
    Timeout _packagedLoad;
    std::shared_ptr<Bitmap> _content;
};

} // namespace runtime
