#pragma once

#include "runtime/base/Callback.h"
#include "runtime/display/PictureSource.h"
#include "runtime/media/pipeline/Packet.h"

namespace runtime {

/// The part of a `Pipeline` that decodes, sounds, times the pictures and keeps the clock. It decides nothing: the
/// pipeline says when it runs. Loop thread only.
class IRenderer : public virtual Object {
public:
    /// `onChange` comes on a later turn when `settled`, `hasFirstPicture` or `failed` may have changed.
    /// `onPicture` comes as soon as `picture` has.
    virtual void listen(Callback<> onChange, Callback<> onPicture) = 0;

    virtual void push(Packet packet) = 0;
    virtual void endData() = 0;
    /// Only while standing. Keeps the picture that shows.
    virtual void flush(double targetS) = 0;
    /// The media up to here is already in the decoders.
    virtual double committedUntilS() const = 0;
    /// Drops the packets from that time on, or answers false when some of them are committed.
    virtual bool cut(double timeS) = 0;
    virtual std::size_t heldBytes() const = 0;

    /// It could start without delay, or else has decoded all that it can.
    virtual bool settled() const = 0;
    /// The picture for the target of the last flush is decoded, or never will be.
    virtual bool hasFirstPicture() const = 0;
    /// Shows that picture, unless it has shown it.
    virtual void showFirstPicture() = 0;
    virtual bool failed() const = 0;

    virtual void run(double fromS) = 0;
    virtual void stand(double atS) = 0;
    /// While running: the time of the sound that is being heard. It never goes back, and knows no end of the data.
    virtual double clockS() const = 0;
    virtual void setVolume(double volume) = 0;

    /// The picture that shows, at that size or, for an empty size, at its own.
    virtual Picture picture(PixelSize size) = 0;
    /// See `PictureSource::drawInto`.
    virtual bool drawInto(const PixelTarget&) { return false; }
    virtual double droppedFrames() const = 0;
    virtual double framesPerSecond() const = 0;
};

} // namespace runtime
