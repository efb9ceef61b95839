#include "runtime/media/pipeline/PictureConverter.h"

namespace runtime {

using ffmpeg::codecs;

namespace {

constexpr int TALLEST_STANDARD_DEFINITION = 576;
constexpr int UNITY = 1 << 16;
/// The library writes whole blocks of pixels, also beyond the edge of a picture that ends inside one.
constexpr int BLOCK_WIDTH = 16;
constexpr int BLOCK_HEIGHT = 2;
constexpr int STORE_ALIGNMENT = 16;

/// A stream that does not name its matrix has the one that is usual for its size.
int matrixOf(const AVFrame& frame)
{
    if (frame.colorspace != AVCOL_SPC_UNSPECIFIED)
        return frame.colorspace;
    return frame.height > TALLEST_STANDARD_DEFINITION ? SWS_CS_ITU709 : SWS_CS_ITU601;
}

} // namespace

Picture PictureConverter::convert(const AVFrame& frame, PixelSize size)
{
    if (!isReadyFor(frame, size) || !hasOutput())
        return {};
    codecs().sws_scale(_scaler.get(), frame.data, frame.linesize, 0, frame.height, _output->data, _output->linesize);
    return {_output->data[0], size, _output->linesize[0]};
}

bool PictureConverter::convertInto(const AVFrame& frame, const PixelTarget& target)
{
    const bool aligned = reinterpret_cast<std::uintptr_t>(target.pixels) % STORE_ALIGNMENT == 0
        && target.bytesPerRow % STORE_ALIGNMENT == 0;
    const bool wholeBlocks = target.size.width % BLOCK_WIDTH == 0 && target.size.height % BLOCK_HEIGHT == 0;
    if (!aligned || !wholeBlocks || !isReadyFor(frame, target.size))
        return false;
    std::uint8_t* const planes[4] = {target.pixels};
    const int strides[4] = {target.bytesPerRow};
    return codecs().sws_scale(_scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides) > 0;
}

bool PictureConverter::isReadyFor(const AVFrame& frame, PixelSize size)
{
    const bool fullRange = frame.color_range == AVCOL_RANGE_JPEG;
    const Job job{frame.width, frame.height, frame.format, matrixOf(frame), fullRange, size.width, size.height};
    if (job != _job)
        prepare(job);
    return _scaler != nullptr;
}

/// Painting straight into the window needs no store of its own, and at 720p it would take 3.7 MB.
bool PictureConverter::hasOutput()
{
    if (_output)
        return true;
    _output.reset(codecs().av_frame_alloc());
    _output->format = AV_PIX_FMT_RGB32;
    _output->width = _job.width;
    _output->height = _job.height;
    if (codecs().av_frame_get_buffer(_output.get(), 0) >= 0)
        return true;
    _output.reset();
    return false;
}

void PictureConverter::prepare(const Job& job)
{
    _job = job;
    _output.reset();
    _scaler.reset(
        codecs().sws_getContext(job.sourceWidth, job.sourceHeight, static_cast<AVPixelFormat>(job.sourceFormat),
            job.width, job.height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!_scaler)
        return;
    const int* coefficients = codecs().sws_getCoefficients(job.matrix);
    codecs().sws_setColorspaceDetails(_scaler.get(), coefficients, job.fullRange, coefficients, 1, 0, UNITY, UNITY);
}

} // namespace runtime
