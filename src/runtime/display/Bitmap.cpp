#include "runtime/display/Bitmap.h"

#include "runtime/display/painting/Canvas.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <optional>

namespace runtime {

namespace {

struct Format {
    std::string_view signature;
    const char* name;
};

/// Naming the decoder keeps the bytes away from whatever other image plug-ins are installed.
constexpr std::array FORMATS{Format{"\x89PNG", "png"}, Format{"\xFF\xD8\xFF", "jpeg"}, Format{"GIF8", "gif"}};

/// A JPEG decoder gives an eighth of the width and height at little cost. It still reads the whole file, so it finds a
/// broken one just the same.
constexpr int CHECKING_SCALE = 8;

struct Decoded {
    QSize size;
    QImage image;
};

/// Nothing for a broken file. `toCheck` asks only whether it is whole, and then the pixels may come out smaller.
std::optional<Decoded> decodeFile(const QByteArray& file, const char* format, bool toCheck = false)
{
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isEmpty() || static_cast<std::int64_t>(size.width()) * size.height() > Bitmap::MAX_PIXELS)
        return std::nullopt;
    if (toCheck && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize((size / CHECKING_SCALE).expandedTo({1, 1}));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return Decoded{size, std::move(image)};
}

} // namespace

/// Many images wait unseen, the poster behind a playing video above all, so until their first paint they keep only
/// their file, which is a small part of their pixels.
struct Bitmap::Pixels {
    /// The painter blends only neighbouring pixels, so below half size it needs a smaller image to start from.
    const QImage& forScale(double scale)
    {
        if (original.isNull()) {
            if (auto decoded = decodeFile(file, format))
                original = std::move(decoded->image);
        }
        QSize size = original.size();
        for (; scale <= 0.5 && size.width() > 1 && size.height() > 1; scale *= 2)
            size /= 2;
        if (size == original.size())
            return original;
        if (reduced.size() != size)
            reduced = original.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return reduced;
    }

    QByteArray file;
    const char* format = nullptr;
    QSize size;
    bool opaque = false;
    /// Made at the first paint.
    QImage original;
    QImage reduced;
};

std::shared_ptr<Bitmap> Bitmap::decode(std::string_view bytes)
{
    const auto format =
        std::ranges::find_if(FORMATS, [&](const Format& known) { return bytes.starts_with(known.signature); });
    if (format == FORMATS.end())
        return nullptr;

    // The whole file is read now, so that a broken one fails its load rather than a later paint.
    QByteArray file(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const auto checked = decodeFile(file, format->name, true);
    if (!checked)
        return nullptr;
    return make<Bitmap>(std::make_unique<Pixels>(Pixels{.file = std::move(file),
        .format = format->name,
        .size = checked->size,
        .opaque = !checked->image.hasAlphaChannel()}));
}

Bitmap::Bitmap(std::unique_ptr<Pixels> pixels)
    : _pixels(std::move(pixels))
{
}

Bitmap::~Bitmap() = default;

PixelSize Bitmap::imageSize() const
{
    return {_pixels->size.width(), _pixels->size.height()};
}

Rectangle Bitmap::contentBounds() const
{
    return {0, 0, static_cast<double>(imageSize().width), static_cast<double>(imageSize().height)};
}

void Bitmap::paintContent(Canvas& canvas) const
{
    const Matrix matrix = canvas.toDevice();
    const double scale = std::max(std::hypot(matrix.a, matrix.b), std::hypot(matrix.c, matrix.d));
    canvas.draw(_pixels->forScale(scale), contentBounds());
}

Rectangle Bitmap::opaqueArea(const Matrix& toStage) const
{
    const bool opaque = toStage.upright() && _pixels->opaque;
    return opaque ? toStage.map(contentBounds()).rounded() : Rectangle();
}

} // namespace runtime
