#pragma once

#include "runtime/media/pipeline/Ffmpeg.h"
#include "runtime/media/pipeline/Packet.h"

#include <optional>
#include <vector>

namespace runtime {

struct Frame {
    ffmpeg::Owned<AVFrame> data;
    double timeS = 0;
};

/// Packets in, frames out, across changes of configuration. For one thread.
class Decoder {
public:
    /// A hidden packet serves as a reference for others and gives no frame.
    std::vector<Frame> decode(const Packet& packet);
    /// Like `decode` for the first keyframe after a reset, but its picture comes at once rather than after the pictures
    /// that reordering holds back. Where it had to be held back, the decoder drains it and later decodes the keyframe
    /// again with those that follow: that picture then comes a second time.
    std::vector<Frame> decodeAhead(Packet keyframe);
    /// The frames that reordering still holds back. The next packet must be a keyframe.
    std::vector<Frame> drain();
    void reset();

    /// Opens a decoder of each codec that programmes have, and lets it go: the library builds its tables at the first
    /// opening, which would otherwise hold up the first picture and sound. For a worker, once the decoders have loaded.
    static void prepare();
    /// An H.264 IDR picture, at which decoding begins afresh: no picture before it is referred to or shown after it.
    static bool startsAfresh(const Packet& packet);

    /// Single bad packets are concealed. This tells of a codec that cannot be opened, or of nothing but bad packets.
    bool broken() const { return _broken; }

private:
    /// What decoding the keyframe again gives, where one was decoded ahead.
    std::vector<Frame> repeated();
    void decodeInto(const Packet& packet, std::vector<Frame>& frames);
    void drainInto(std::vector<Frame>& frames);
    void open(const CodecConfig& config);
    void receive(std::vector<Frame>& frames);

    ffmpeg::Owned<AVCodecContext> _context;
    std::shared_ptr<const CodecConfig> _config;
    /// A keyframe that was decoded ahead, to be decoded once more before the next packet.
    std::optional<Packet> _repeat;
    int _packetsSinceFrame = 0;
    bool _hasGivenFrame = false;
    bool _broken = false;
};

} // namespace runtime
