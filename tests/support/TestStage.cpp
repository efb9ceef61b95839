/*
 * Plays the window around a stage and keeps its pixels in an image. The stage asks for repaints
 * through the host interface, `repaint` paints those areas into the image, and the pixel methods
 * read them back. Input goes the other way, straight to the stage's input, while `runFrames`
 * drives time through the shared virtual clock.
 */
#include "support/TestStage.h"

#include "runtime/display/FrameClock.h"
#include "runtime/display/painting/Canvas.h"

#include <QImage>
#include <stdexcept>

// The font library never frees what it read from its configuration.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer looks this function up by its exact name and ignores leaks whose stack matches
    // the pattern.
    return "leak:libfontconfig\n";
}

namespace support {

using runtime::PixelSize;
using runtime::Point;
using runtime::Rectangle;

namespace {

void paint(runtime::Stage& stage, QImage& image, const QRegion& region)
{
    QPainter painter(&image);
    painter.setClipRegion(region);
    runtime::Canvas canvas(painter);
    stage.paint(canvas);
}

} // namespace

// Filled at once, since a new `QImage` holds whatever was in its memory.
struct TestStage::Screen : QImage {
    explicit Screen(PixelSize size)
        : QImage(size.width, size.height, Format_RGB32)
    {
        fill(Qt::black);
    }
};

TestStage::TestStage(VirtualTime& clock, PixelSize size)
    : _clock(clock)
    , _windowSize(size)
    , _screen(std::make_unique<Screen>(size))
    , _stage(runtime::make<runtime::Stage>(size))
{
    _stage->setHost(this);
}

// The stage is shared and may outlive this object, so it must not keep a pointer to it.
TestStage::~TestStage()
{
    _stage->setHost(nullptr);
}

void TestStage::runFrames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        const auto due = runtime::FrameClock::nextFrameTime();
        // One step can fall short by a rounding error.
        while (_clock.now() < due)
            _clock.advance(due - _clock.now());
    }
}

void TestStage::resize(PixelSize size)
{
    // Remembered for `enterDisplayState`, which goes back to it when full screen ends.
    _windowSize = size;
    setScreenSize(size);
}

void TestStage::moveTo(Point position)
{
    _stage->input().movePointer(position);
}

void TestStage::press(Point position)
{
    _stage->input().pressPointer(position);
}

void TestStage::release(Point position)
{
    _stage->input().releasePointer(position);
}

void TestStage::click(Point position)
{
    press(position);
    release(position);
}

Point TestStage::centreOf(const runtime::DisplayObject& node)
{
    const Rectangle box = node.stageBounds();
    return {box.x + box.width / 2, box.y + box.height / 2};
}

void TestStage::hitKey(const runtime::KeyStroke& stroke)
{
    _stage->input().pressKey(stroke);
    _stage->input().releaseKey(stroke);
}

std::uint32_t TestStage::pixel(int x, int y) const
{
    if (!_screen->valid(x, y))
        throw std::out_of_range("that pixel is outside the stage");
    // Drops the top byte, which is no colour: 0xFFFF0000 becomes 0xFF0000.
    return _screen->pixel(x, y) & 0xFFFFFF;
}

Rectangle TestStage::inkBounds(const Rectangle& area, std::uint32_t background) const
{
    // Rounds outwards, so pixels that are partly covered count, and cuts to the screen, so that
    // `pixel` cannot throw. The bounds of a `QRect` are inclusive, hence the `<=` below.
    const QRect box = toQt(area).toAlignedRect() & _screen->rect();
    Rectangle ink;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (pixel(x, y) != background)
                ink = ink.united({static_cast<double>(x), static_cast<double>(y), 1, 1});
        }
    }
    return ink;
}

// Paints the whole stage into a second image and leaves the screen as it is. A pixel is stale if
// one of its four bytes differs by more than the tolerance: 8 passes, 9 does not.
int TestStage::stalePixels() const
{
    // Smoothed edges come out a shade apart under different clips.
    constexpr int TOLERANCE = 8;
    QImage fresh(_screen->size(), _screen->format());
    paint(*_stage, fresh, fresh.rect());

    const auto* shown = _screen->constBits();
    const auto* wanted = fresh.constBits();
    int stale = 0;
    // Four bytes a pixel leave no padding at the end of a row, so the image can be read as one
    // run.
    for (qsizetype offset = 0; offset < fresh.sizeInBytes(); offset += sizeof(QRgb)) {
        stale += !std::equal(shown + offset, shown + offset + sizeof(QRgb), wanted + offset,
            [](int one, int other) { return std::abs(one - other) <= TOLERANCE; });
    }
    return stale;
}

void TestStage::savePng(const std::string& path) const
{
    if (!_screen->save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

// Overlapping areas merge into one region, which clips the painting; pixels outside it stay as
// they were, and that is what `stalePixels` can then find.
void TestStage::repaint(std::span<const Rectangle> areas)
{
    QRegion region;
    for (const auto& area : areas) {
        _repaints.push_back(area);
        region += toQt(area).toRect();
    }
    paint(*_stage, *_screen, region);
    if (onRepaint)
        onRepaint();
}

void TestStage::enterDisplayState(runtime::DisplayState state)
{
    setScreenSize(state == runtime::DisplayState::Normal ? _windowSize : FULL_SCREEN_SIZE);
}

// The same size keeps the pixels and tells the stage nothing. Otherwise the new black image is in
// place before the stage hears of it, so a repaint that it asks for in response lands there.
void TestStage::setScreenSize(PixelSize size)
{
    if (_screen->size() == QSize(size.width, size.height))
        return;
    _screen = std::make_unique<Screen>(size);
    _stage->noteSize(size);
}

} // namespace support
