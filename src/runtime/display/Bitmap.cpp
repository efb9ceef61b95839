#include "runtime/display/Bitmap.h"

#include "runtime/display/painting/Canvas.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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

/// Pixels are worked on two channels at a time, each with room above it for the arithmetic.
constexpr QRgb EVEN_CHANNELS = 0x00FF00FF;

/// The mean of each square of four pixels. Premultiplied colours average as they should.
QImage halved(const QImage& image)
{
    constexpr QRgb HALF_OF_FOUR = 0x00020002;
    const auto mean = [](QRgb first, QRgb second, QRgb third, QRgb fourth) {
        const auto lanes = [&](int shift) {
            const auto sum = (first >> shift & EVEN_CHANNELS) + (second >> shift & EVEN_CHANNELS)
                + (third >> shift & EVEN_CHANNELS) + (fourth >> shift & EVEN_CHANNELS) + HALF_OF_FOUR;
            return (sum >> 2 & EVEN_CHANNELS) << shift;
        };
        return lanes(0) | lanes(8);
    };
    QImage result(image.width() / 2, image.height() / 2, image.format());
    for (int y = 0; y < result.height(); ++y) {
        const auto* upper = reinterpret_cast<const QRgb*>(image.constScanLine(2 * y));
        const auto* lower = reinterpret_cast<const QRgb*>(image.constScanLine(2 * y + 1));
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            row[x] = mean(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
    }
    return result;
}

/// Where each pixel of the result takes its colour from: two neighbours in the source, and the share of the second
/// out of 256.
struct Tap {
    int first = 0;
    int second = 0;
    QRgb share = 0;
};

std::vector<Tap> tapsFor(int from, int to)
{
    constexpr double WHOLE = 256;
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int index = 0; index < to; ++index) {
        const double centre = std::clamp((index + 0.5) * step - 0.5, 0.0, from - 1.0);
        const int first = static_cast<int>(centre);
        taps[static_cast<std::size_t>(index)] = {
            first, std::min(first + 1, from - 1), static_cast<QRgb>(std::lround((centre - first) * WHOLE))};
    }
    return taps;
}

QRgb blend(QRgb first, QRgb second, QRgb share)
{
    constexpr QRgb ODD_CHANNELS = 0xFF00FF00;
    constexpr QRgb WHOLE = 256;
    constexpr QRgb HALF = 0x00800080;
    const QRgb rest = WHOLE - share;
    const QRgb even = ((first & EVEN_CHANNELS) * rest + (second & EVEN_CHANNELS) * share + HALF) >> 8 & EVEN_CHANNELS;
    const QRgb odd =
        ((first >> 8 & EVEN_CHANNELS) * rest + (second >> 8 & EVEN_CHANNELS) * share + HALF) & ODD_CHANNELS;
    return even | odd;
}

/// Each pixel of the result blends the four pixels of the source around its centre: each source row that it needs
/// is stretched across once, and then each pair of them blended down.
QImage stretched(const QImage& image, QSize size)
{
    const auto columns = tapsFor(image.width(), size.width());
    const auto across = [&](int from, std::vector<QRgb>& into) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(from));
        for (std::size_t x = 0; x < columns.size(); ++x)
            into[x] = blend(source[columns[x].first], source[columns[x].second], columns[x].share);
    };
    std::vector<QRgb> upper(columns.size());
    std::vector<QRgb> lower(columns.size());
    int upperRow = -1;
    int lowerRow = -1;
    QImage result(size, image.format());
    for (int y = 0; const Tap& tap : tapsFor(image.height(), size.height())) {
        if (tap.first == lowerRow) {
            std::swap(upper, lower);
            std::swap(upperRow, lowerRow);
        }
        if (tap.first != upperRow)
            across(upperRow = tap.first, upper);
        if (tap.second != lowerRow)
            across(lowerRow = tap.second, lower);
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y++));
        for (std::size_t x = 0; x < columns.size(); ++x)
            row[x] = blend(upper[x], lower[x], tap.share);
    }
    return result;
}

} // namespace

/// Many images wait unseen, the poster behind a playing video above all, so until their first paint they keep only
/// their file, which is a small part of their pixels.
///
/// They are resized here, on the thread that paints, and only when the size on the screen changes: the toolkit would
/// smooth them again at each paint, and hand that work to a thread of its pool.
struct Bitmap::Pixels {
    /// Upright, the pixels that the image covers, so that painting it is a plain copy, while they fit on the device.
    /// Otherwise the painter blends only neighbouring pixels, so below half size it needs a smaller image to start
    /// from.
    QSize sizeFor(const Matrix& toDevice, const QPaintDevice& device) const
    {
        if (toDevice.upright()) {
            const Rectangle box = toDevice.map(Rectangle{0, 0, 1.0 * size.width(), 1.0 * size.height()}).rounded();
            const QSize covered(static_cast<int>(box.width), static_cast<int>(box.height));
            if (covered.width() <= device.width() && covered.height() <= device.height())
                return covered;
        }
        QSize reduced = size;
        double scale = std::max(std::hypot(toDevice.a, toDevice.b), std::hypot(toDevice.c, toDevice.d));
        for (; scale <= 0.5 && reduced.width() > 1 && reduced.height() > 1; scale *= 2)
            reduced /= 2;
        return reduced;
    }

    /// At half size or less, the mean of each square of four comes first, since the blend takes only neighbouring
    /// pixels.
    const QImage& forSize(QSize wanted)
    {
        if (original.isNull()) {
            if (auto decoded = decodeFile(file, format))
                original = std::move(decoded->image);
        }
        if (wanted.isEmpty() || wanted == original.size() || original.isNull())
            return original;
        if (resized.size() != wanted) {
            QImage image = original;
            while (image.width() >= 2 * wanted.width() && image.height() >= 2 * wanted.height())
                image = halved(image);
            resized = image.size() == wanted ? image : stretched(image, wanted);
        }
        return resized;
    }

    QByteArray file;
    const char* format = nullptr;
    QSize size;
    bool opaque = false;
    /// Made at the first paint.
    QImage original;
    /// At the size of the last paint that was not the original's.
    QImage resized;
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
    const QImage& image = _pixels->forSize(_pixels->sizeFor(canvas.toDevice(), *canvas.painter().device()));
    canvas.draw(image, contentBounds());
}

Rectangle Bitmap::opaqueArea(const Matrix& toStage) const
{
    const bool opaque = toStage.upright() && _pixels->opaque;
    return opaque ? toStage.map(contentBounds()).rounded() : Rectangle();
}

} // namespace runtime
