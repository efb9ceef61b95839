#pragma once

#include "runtime/base/EventDispatcher.h"
#include "runtime/media/SoundFile.h"

#include <vector>

namespace runtime {

class Playback;
class Sound;
class Value;

/// One playing of a `Sound`, which it keeps alive. It waits when it runs dry, and stops when its last owner lets go.
class SoundChannel final : public EventDispatcher {
public:
    /// The end of the sound has been heard. Stopping sends nothing.
    static constexpr std::string_view SOUND_COMPLETE = "soundComplete";

    /// Made by `Sound::play`.
    explicit SoundChannel(std::shared_ptr<Sound> sound);
    ~SoundChannel() override;

    /// Stops every channel, and never a stream.
    static void stopAll();
    void stop();

    /// Right from the start, and kept after a stop.
    double positionMs() const;
    /// From 0 to 1. NaN is silence.
    double volume() const;
    void setVolume(double volume);

private:
    friend class Sound;

    void start(double startMs, double volume);
    void onStatus(const Value& info);
    bool waitsForData() const;
    static std::vector<std::weak_ptr<SoundChannel>>& playing();

    std::shared_ptr<Sound> _sound;
    std::shared_ptr<Playback> _playback;
    bool _ranDry = false;
};

/// An MP3 file that plays while it downloads. A load gives OPEN, PROGRESS reports and `Event::COMPLETE`, or an
/// `ErrorEvent` IO_ERROR at any point, all on later turns. The last report before COMPLETE is never buffering.
class Sound final : public EventDispatcher, private ISoundFileHost {
public:
    static constexpr std::string_view OPEN = "open";
    /// A plain event: the counts are the sound's readings.
    static constexpr std::string_view PROGRESS = "progress";
    static constexpr std::string_view IO_ERROR = "ioError";

    ~Sound() override;

    /// Once for each sound. It counts as buffering until it holds `bufferTimeMs` of sound.
    void load(std::string_view url, double bufferTimeMs = 1000);
    /// Ends the download, silently. Repeatable.
    void close();
    /// Null before `load`. A position beyond the download waits for it.
    std::shared_ptr<SoundChannel> play(double startMs = 0, double volume = 1);

    /// Of what has been loaded so far.
    double lengthMs() const { return _lengthS * 1000; }
    std::uint64_t bytesLoaded() const { return _bytesLoaded; }
    /// 0 while unknown.
    std::uint64_t bytesTotal() const { return _bytesTotal; }
    /// Still loading, and either short of its buffer time or with a channel that waits for data.
    bool isBuffering() const;

private:
    friend class SoundChannel;

    void onOpened() override;
    void onProgress(std::uint64_t bytesLoaded, std::uint64_t bytesTotal, double lengthS) override;
    void onLoaded(std::uint64_t bytesTotal, double lengthS) override;
    void onLoadFailed() override;
    void reportProgress();

    enum class State { Idle, Loading, Loaded, Closed };

    std::shared_ptr<ISoundFile> _file;
    State _state = State::Idle;
    double _bufferTimeS = 0;
    double _lengthS = 0;
    std::uint64_t _bytesLoaded = 0;
    std::uint64_t _bytesTotal = 0;
};

} // namespace runtime
