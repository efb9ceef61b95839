#pragma once

#include "runtime/media/MediaClient.h"
#include "runtime/media/StreamInfo.h"

#include <cstdint>

namespace runtime {

class MediaConnection;
class PictureSource;
class Playback;

/// What `MediaStream::play2` is to do.
struct PlayOptions {
    enum class Transition {
        /// Another encoding of the same programme takes over at a keyframe, without a gap.
        Switch,
        /// Another programme starts at once, as after `play`.
        Reset,
    };

    std::optional<std::string> streamName;
    std::optional<std::string> oldStreamName;
    Transition transition = Transition::Switch;
    /// Where a reset starts, in seconds. Anything not above 0 means the beginning.
    double start = -2;
};

/// Plays an RTMP stream, or an HTTP file over a serverless connection. It speaks through `StatusEvent`s and its
/// client, always on a later turn than the call that caused them:
///
///     start           Play.Start, onMetaData, Buffer.Full; or Play.StreamNotFound
///     running dry     Buffer.Empty, later Buffer.Full
///     seek            Seek.Notify, Buffer.Full
///     seek, paused    Seek.Notify, Buffer.Flush, Seek.Complete
///     pause           Pause.Notify (not for files)
///     resume          Unpause.Notify, Play.Start (neither for files), Buffer.Full
///     switch          Play.Transition, onPlayStatus TransitionComplete; or Play.Failed, and the old stream plays on
///     end             onPlayStatus Play.Complete (not for files), Buffer.Flush, Play.Stop; when live only Play.Stop
///     broken          Play.Failed
///
/// A seek or play inside a notification of the end cancels the rest of them. Dropping the last reference closes it.
class MediaStream : public virtual EventDispatcher {
public:
    /// Throws `std::invalid_argument` unless the connection is connected. The stream keeps it alive.
    explicit MediaStream(std::shared_ptr<MediaConnection> connection);
    ~MediaStream() override;

    /// Plays the live stream of that name, else the recorded one; for a file the name is its URL.
    void play(std::string_view name);
    /// Options without a stream name give Play.Failed.
    void play2(const PlayOptions& options);
    /// These three do nothing when there is nothing to change or no play.
    void pause();
    void resume();
    void seek(double timeS);
    /// Silent, immediate, repeatable, and legal inside a notification. The readings stay valid.
    virtual void close();

    /// The playhead in seconds: absolute on demand, counting from 0 when live.
    double time() const;
    /// In seconds; infinite until the metadata tells it.
    double duration() const;
    /// The seconds of media ahead of the playhead.
    double bufferLength() const;
    /// The seconds of media that make a Buffer.Full; 0.1 at first. Raising it never stalls playback.
    double bufferTime() const;
    void setBufferTime(double seconds);
    /// Of a file. The total stays above the loaded bytes until all are there.
    std::uint64_t bytesLoaded() const;
    std::uint64_t bytesTotal() const;
    double currentFPS() const;
    StreamInfo info() const;

    /// From 0 to 1, and 1 at first. NaN is silence.
    void setSoundVolume(double volume);

    /// Held weakly.
    void setClient(std::weak_ptr<IMediaClient> client) { _client = std::move(client); }
    /// What a video surface or the video plane shows. It is blank until the first Buffer.Full, and after `close`.
    std::shared_ptr<PictureSource> pictures() const;

protected:
    void onCreated() override;

private:
    void start(std::string_view name, double startS);

    std::shared_ptr<MediaConnection> _connection;
    std::shared_ptr<Playback> _playback;
    std::weak_ptr<IMediaClient> _client;
};

} // namespace runtime
