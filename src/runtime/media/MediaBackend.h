#pragma once

#include "runtime/base/Callback.h"
#include "runtime/base/Value.h"

namespace runtime {

class IRenderer;
class ISoundFile;
class ISoundFileHost;
class IStreamHost;
class IStreamSource;
class ITransport;
class ITransportHost;

/// The two ends of playback that touch the outside world: where packets come from, and where they are decoded and
/// played. Everything between them, and so every status and its order, is the same whatever stands here.
class MediaBackend {
public:
    /// The real one, unless a `Replacement` is in place.
    static MediaBackend& current();

    /// Throws `std::invalid_argument` for an address that it cannot open.
    virtual std::shared_ptr<ITransport> connect(
        std::string_view address, const List& arguments, std::weak_ptr<ITransportHost> host) = 0;
    /// A source whose stream names are the URLs of HTTP files.
    virtual std::shared_ptr<IStreamSource> createFileSource(std::weak_ptr<IStreamHost> host) = 0;
    virtual std::shared_ptr<ISoundFile> openSound(std::string_view url, std::weak_ptr<ISoundFileHost> host) = 0;
    virtual std::shared_ptr<IRenderer> createRenderer() = 0;

protected:
    ~MediaBackend() = default;
};

} // namespace runtime
