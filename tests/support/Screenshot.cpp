/*
 * Turns a window dump into a row-by-row list of 0xRRGGBB values and answers questions about it.
 * The measurements read their colours through `pixel`, which checks the place, so an area that
 * reaches outside the picture throws. The three box searches share one scan and differ only in the
 * test for each place.
 */
#include "support/Screenshot.h"

#include "support/Paths.h"
#include "viewer/FrameNumber.h"

#include <QImage>
#include <QtEndian>
#include <filesystem>
#include <stdexcept>

namespace support {

namespace {

/// Places in the dump's header, which is a row of big-endian words.
enum Field { HeaderBytes = 0, Width = 4, Height = 5, BitsPerPixel = 11, BytesPerRow = 12, ColourCount = 19 };
constexpr std::size_t BYTES_PER_COLOUR = 12;
constexpr std::size_t WORD = 4;

const char* bytesAt(std::string_view dump, std::size_t offset, std::size_t count)
{
    if (offset + count > dump.size())
        throw std::runtime_error("the window dump is cut short");
    return dump.data() + offset;
}

template <class Predicate>
runtime::Rectangle boundsOfPlaces(const runtime::Rectangle& area, Predicate holds)
{
    // An empty QRect united with another gives the other, so the first hit starts the box and
    // later ones stretch it. Hits at (3,5) and (7,6) give x 3, y 5, width 5, height 2; no hit
    // gives all zeros.
    QRect box;
    for (auto y = static_cast<int>(area.y); y < area.bottom(); ++y) {
        for (auto x = static_cast<int>(area.x); x < area.right(); ++x) {
            if (holds(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    const QRectF bounds = box;
    return {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
}

} // namespace

Screenshot::Screenshot(std::string_view windowDump)
{
    const auto field = [&](Field index) { return qFromBigEndian<quint32>(bytesAt(windowDump, index * WORD, WORD)); };
    _size = {static_cast<int>(field(Width)), static_cast<int>(field(Height))};
    // The pixels follow the header and the colour table: 100 header bytes and 256 colours put them
    // at 100 + 3072 = 3172.
    const std::size_t start = field(HeaderBytes) + field(ColourCount) * BYTES_PER_COLOUR;
    const std::size_t step = field(BitsPerPixel) / 8;
    for (int y = 0; y < _size.height; ++y) {
        // Rows lie `BytesPerRow` apart, which can be more than their pixels fill. The hex bytes 33
        // 22 11 become 0x112233.
        const auto* row = reinterpret_cast<const std::uint8_t*>(
            bytesAt(windowDump, start + y * field(BytesPerRow), _size.width * step));
        for (int x = 0; x < _size.width; ++x, row += step)
            _pixels.push_back(row[2] << 16 | row[1] << 8 | row[0]);
    }
}

std::uint32_t Screenshot::pixel(int x, int y) const
{
    if (x < 0 || x >= _size.width || y < 0 || y >= _size.height)
        throw std::out_of_range("that pixel lies outside the screenshot");
    return _pixels[y * _size.width + x];
}

runtime::Rectangle Screenshot::boundsWhere(
    const runtime::Rectangle& area, const std::function<bool(std::uint32_t)>& passes) const
{
    return boundsOfPlaces(area, [&](int x, int y) { return passes(pixel(x, y)); });
}

runtime::Rectangle Screenshot::inkBounds(const runtime::Rectangle& area, std::uint32_t background) const
{
    return boundsOfPlaces(area, [&](int x, int y) { return pixel(x, y) != background; });
}

runtime::Rectangle Screenshot::changesSince(const Screenshot& earlier) const
{
    const runtime::Rectangle whole{0, 0, static_cast<double>(_size.width), static_cast<double>(_size.height)};
    // An earlier picture that is smaller makes this throw.
    return boundsOfPlaces(whole, [&](int x, int y) { return pixel(x, y) != earlier.pixel(x, y); });
}

int Screenshot::frameNumber() const
{
    return viewer::readFrameNumber(_size, [this](int x, int y) { return pixel(x, y); });
}

void Screenshot::save(std::string_view name) const
{
    const auto folder = buildFolder() + "/screenshots/";
    std::filesystem::create_directories(folder);
    const auto path = folder + std::string(name) + ".png";
    // QImage only wraps this memory, so `_pixels` must stay as it is until the file is written.
    const QImage image(reinterpret_cast<const uchar*>(_pixels.data()), _size.width, _size.height, QImage::Format_RGB32);
    if (!image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path)))
        throw std::runtime_error("cannot write " + path);
}

} // namespace support
