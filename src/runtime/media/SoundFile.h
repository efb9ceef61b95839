#pragma once

#include "runtime/base/Object.h"

#include <cstdint>

namespace runtime {

class IStreamHost;
class IStreamSource;

/// What a sound file tells its `Sound`: on the loop, never inside a call from it, and never after `destroy`.
class ISoundFileHost {
public:
    virtual void onOpened() = 0;
    /// `lengthS` is the sound that the loaded bytes hold. The total is 0 when the server does not give it.
    virtual void onProgress(std::uint64_t bytesLoaded, std::uint64_t bytesTotal, double lengthS) = 0;
    virtual void onLoaded(std::uint64_t bytesTotal, double lengthS) = 0;
    virtual void onLoadFailed() = 0;

protected:
    ~ISoundFileHost() = default;
};

/// The download under a `Sound`. It starts when it is made.
class ISoundFile : public virtual Object {
public:
    /// One source for each channel, all reading this one download. They ignore the name that they are told to play.
    virtual std::shared_ptr<IStreamSource> createSource(std::weak_ptr<IStreamHost> host) = 0;
    /// Ends the download. What has arrived stays playable.
    virtual void destroy() = 0;
};

} // namespace runtime
