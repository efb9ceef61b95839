#pragma once

#include "runtime/base/Value.h"
#include "runtime/media/pipeline/Ffmpeg.h"
#include "runtime/media/pipeline/Packet.h"

#include <stop_token>

namespace runtime {

class FileDownload;

/// Takes an MP4, FLV, MP3 or ADTS file apart while it downloads. Its calls wait for the bytes, so it belongs on a
/// worker. They throw `MalformedData` for a file that is broken or cut short, and when they are stopped.
class Demuxer {
public:
    /// Made on the loop's thread.
    explicit Demuxer(std::shared_ptr<FileDownload> download);

    /// Opens the file if need be, and goes to a keyframe at or before that time. It also recovers from a stop.
    void startAt(double timeS, std::stop_token stop);
    /// Nothing at the end of the file.
    std::optional<Packet> next();

    /// What a server would send as "onMetaData". The record is the caller's alone.
    Value metaData() const;
    bool hasSound() const { return _audio.stream != nullptr; }
    /// Where the latest packet ends in the file.
    std::uint64_t bytesRead() const { return _bytesRead; }

private:
    struct Chosen {
        AVStream* stream = nullptr;
        std::shared_ptr<const CodecConfig> config;
    };

    static int readBytes(void* demuxer, std::uint8_t* buffer, int size);
    static std::int64_t seekBytes(void* demuxer, std::int64_t offset, int whence);

    void open();
    void openContainer();
    void chooseStreams();
    void adopt(AVStream& stream);
    void seek(double timeS);
    void checkEnd(int error) const;
    Packet toPacket(const AVPacket& packet, Track track, Chosen& chosen);
    double durationS() const;
    bool statesItsDuration() const;

    const std::shared_ptr<FileDownload> _download;
    std::stop_token _stop;
    std::uint64_t _offset = 0;
    ffmpeg::Owned<AVIOContext> _input;
    ffmpeg::Owned<AVFormatContext> _container;
    Chosen _audio;
    Chosen _video;
    bool _isOpen = false;
    bool _hasGivenPacket = false;
    /// The file's time stamp for the stream's time 0.
    double _zeroS = 0;
    double _reachedS = 0;
    std::uint64_t _bytesRead = 0;
};

} // namespace runtime
