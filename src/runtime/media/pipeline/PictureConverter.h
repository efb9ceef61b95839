#pragma once

#include "runtime/display/PictureSource.h"
#include "runtime/media/pipeline/Ffmpeg.h"

namespace runtime {

/// Scales a decoded picture and converts its colours, in one pass.
class PictureConverter {
public:
    /// The pixels last until the next call. No picture when the format is beyond it.
    Picture convert(const AVFrame& frame, PixelSize size);
    /// False, with nothing written, for a target that the converter's wide stores do not fit.
    bool convertInto(const AVFrame& frame, const PixelTarget& target);

private:
    struct Job {
        int sourceWidth = 0;
        int sourceHeight = 0;
        int sourceFormat = 0;
        int matrix = 0;
        bool fullRange = false;
        int width = 0;
        int height = 0;

        bool operator==(const Job&) const = default;
    };

    bool isReadyFor(const AVFrame& frame, PixelSize size);
    void prepare(const Job& job);
    bool hasOutput();

    Job _job;
    ffmpeg::Owned<SwsContext> _scaler;
    ffmpeg::Owned<AVFrame> _output;
};

} // namespace runtime
