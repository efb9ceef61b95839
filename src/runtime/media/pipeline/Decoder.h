#pragma once

#include "runtime/media/pipeline/Ffmpeg.h"
#include "runtime/media/pipeline/Packet.h"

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
    /// The frames that reordering still holds back. The next packet must be a keyframe.
    std::vector<Frame> drain();
    void reset();

    /// Single bad packets are concealed. This tells of a codec that cannot be opened, or of nothing but bad packets.
    bool broken() const { return _broken; }

private:
    void open(const CodecConfig& config);
    void receive(std::vector<Frame>& frames);

    ffmpeg::Owned<AVCodecContext> _context;
    std::shared_ptr<const CodecConfig> _config;
    int _packetsSinceFrame = 0;
    bool _hasGivenFrame = false;
    bool _broken = false;
};

} // namespace runtime
