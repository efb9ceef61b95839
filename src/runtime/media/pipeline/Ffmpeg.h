#pragma once

// Only source files and the private headers of the decoders and the demuxer include this.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <mutex>

namespace runtime::ffmpeg {

struct Deleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
    void operator()(SwrContext* context) const { swr_free(&context); }
    void operator()(SwsContext* context) const { sws_freeContext(context); }
    void operator()(AVIOContext* context) const
    {
        av_freep(&context->buffer);
        avio_context_free(&context);
    }
};

template <class T>
using Owned = std::unique_ptr<T, Deleter>;

/// Damaged input is an everyday matter, and is reported as a status. Call this before a worker uses the library.
inline void silenceLog()
{
    static std::once_flag once;
    std::call_once(once, av_log_set_level, AV_LOG_QUIET);
}

} // namespace runtime::ffmpeg
