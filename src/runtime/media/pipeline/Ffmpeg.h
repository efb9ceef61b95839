#pragma once

#include "runtime/base/SharedLibrary.h"

// Only source files and the private headers of the decoders and the demuxer include this.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

/// FFmpeg brings some hundred libraries with it, and linking to it would hold up the start of every program by as
/// long as all the rest takes. So it is loaded on a worker, in two parts.
namespace runtime::ffmpeg {

/// What every kind of stream needs.
struct Codecs {
    static constexpr const char* AVCODEC = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
    static constexpr const char* SWRESAMPLE = "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR);
    static constexpr const char* SWSCALE = "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);

    Codecs();

    const SharedLibrary avcodec{AVCODEC};
    ORDWYN_IMPORT(avcodec, av_channel_layout_default);
    ORDWYN_IMPORT(avcodec, av_frame_alloc);
    ORDWYN_IMPORT(avcodec, av_frame_free);
    ORDWYN_IMPORT(avcodec, av_frame_get_buffer);
    ORDWYN_IMPORT(avcodec, av_freep);
    ORDWYN_IMPORT(avcodec, av_log_set_level);
    ORDWYN_IMPORT(avcodec, av_malloc);
    ORDWYN_IMPORT(avcodec, av_mallocz);
    ORDWYN_IMPORT(avcodec, av_new_packet);
    ORDWYN_IMPORT(avcodec, av_packet_alloc);
    ORDWYN_IMPORT(avcodec, av_packet_free);
    ORDWYN_IMPORT(avcodec, av_packet_get_side_data);
    ORDWYN_IMPORT(avcodec, av_packet_unref);
    ORDWYN_IMPORT(avcodec, av_strdup);
    ORDWYN_IMPORT(avcodec, avcodec_alloc_context3);
    ORDWYN_IMPORT(avcodec, avcodec_find_decoder);
    ORDWYN_IMPORT(avcodec, avcodec_flush_buffers);
    ORDWYN_IMPORT(avcodec, avcodec_free_context);
    ORDWYN_IMPORT(avcodec, avcodec_open2);
    ORDWYN_IMPORT(avcodec, avcodec_receive_frame);
    ORDWYN_IMPORT(avcodec, avcodec_send_packet);

    const SharedLibrary swresample{SWRESAMPLE};
    ORDWYN_IMPORT(swresample, swr_alloc_set_opts2);
    ORDWYN_IMPORT(swresample, swr_convert);
    ORDWYN_IMPORT(swresample, swr_free);
    ORDWYN_IMPORT(swresample, swr_get_out_samples);
    ORDWYN_IMPORT(swresample, swr_init);

    const SharedLibrary swscale{SWSCALE};
    ORDWYN_IMPORT(swscale, sws_freeContext);
    ORDWYN_IMPORT(swscale, sws_getCoefficients);
    ORDWYN_IMPORT(swscale, sws_getContext);
    ORDWYN_IMPORT(swscale, sws_scale);
    ORDWYN_IMPORT(swscale, sws_setColorspaceDetails);
};

/// What only files need.
struct Containers {
    const SharedLibrary avformat{"libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)};
    ORDWYN_IMPORT(avformat, av_probe_input_buffer2);
    ORDWYN_IMPORT(avformat, av_read_frame);
    ORDWYN_IMPORT(avformat, av_seek_frame);
    ORDWYN_IMPORT(avformat, avformat_alloc_context);
    ORDWYN_IMPORT(avformat, avformat_close_input);
    ORDWYN_IMPORT(avformat, avformat_find_stream_info);
    ORDWYN_IMPORT(avformat, avformat_open_input);
    ORDWYN_IMPORT(avformat, avio_alloc_context);
    ORDWYN_IMPORT(avformat, avio_context_free);
};

/// The first call loads the libraries, and so belongs on a worker. Throws when they are not installed.
const Codecs& codecs();
const Containers& containers();

struct Deleter {
    void operator()(AVCodecContext* context) const { codecs().avcodec_free_context(&context); }
    void operator()(AVFormatContext* context) const { containers().avformat_close_input(&context); }
    void operator()(AVFrame* frame) const { codecs().av_frame_free(&frame); }
    void operator()(AVPacket* packet) const { codecs().av_packet_free(&packet); }
    void operator()(SwrContext* context) const { codecs().swr_free(&context); }
    void operator()(SwsContext* context) const { codecs().sws_freeContext(context); }
    void operator()(AVIOContext* context) const
    {
        codecs().av_freep(static_cast<void*>(&context->buffer));
        containers().avio_context_free(&context);
    }
};

template <class T>
using Owned = std::unique_ptr<T, Deleter>;

} // namespace runtime::ffmpeg
