/*
 * Checks painted output by building small trees on a 200 by 200 stage, running frames on a virtual
 * clock and reading back pixels, ink bounds and repaint areas. The first tests draw shapes, tints
 * and masks directly, and a random run then looks for pixels that a partial repaint left behind.
 * Later tests feed the same stage from vector markup, from scripted image downloads and from a
 * fake video source. Nothing moves until a test advances the clock or runs frames, except where
 * video pictures are expected to show at once.
 */
#include "StageFixture.h"
#include "runtime/base/Text.h"
#include "runtime/display/FxgReader.h"
#include "runtime/display/ImageLoader.h"
#include "runtime/display/VideoPlane.h"
#include "runtime/display/VideoSurface.h"
#include "support/ScriptedHttp.h"
#include "support/Threads.h"

#include <link.h>

#include <QBuffer>
#include <QImage>
#include <QThreadPool>
#include <bit>
#include <numbers>
#include <random>

namespace runtime {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Compares the low three bytes one by one and lets each differ by up to 4, so 0x800080 accepts
// 0x7F017F but not 0x850080. Bits above the third byte are ignored.
MATCHER_P(IsAbout, colour, "")
{
    *result_listener << "which is 0x" << std::hex << arg;
    return std::ranges::all_of(std::array{0, 8, 16},
        [&](int shift) { return std::abs(int(arg >> shift & 0xFF) - int(colour >> shift & 0xFF)) <= 4; });
}

using Painting = StageFixture;

TEST_F(Painting, DrawsEvenOddFillsCurvesAndLinesWithSmoothEdges)
{
    auto& graphics = screen.add<Sprite>()->graphics();
    graphics.beginFill(RED);
    graphics.drawRect(0, 0, 30.5, 30);
    // Belongs to the same fill as the rectangle before it, so the shared area is covered twice and
    // becomes a hole. That is why pixel 15,15 stays black.
    graphics.drawRect(10, 10, 10, 10);
    graphics.beginFill(GREEN);
    graphics.drawRoundRect(50, 0, 40, 40, 30, 30);
    graphics.beginFill(BLUE);
    graphics.moveTo(0, 100);
    // At its middle the curve lies at 100/4 + 20/2 + 100/4 = 60, well short of the control point
    // at 20. Row 58 is therefore still empty while row 62 is filled.
    graphics.curveTo(50, 20, 100, 100);
    graphics.endFill();
    graphics.setLineStyle(3, WHITE);
    graphics.moveTo(0, 150);
    graphics.lineTo(100, 150);
    screen.runFrames();

    EXPECT_EQ(screen.pixel(5, 5), RED);
    EXPECT_EQ(screen.pixel(15, 15), BLACK);
    // The rectangle ends at 30.5, so it covers half of pixel column 30 and leaves about half of
    // the red.
    EXPECT_THAT(screen.pixel(30, 5), IsAbout(0x800000));
    EXPECT_EQ(screen.pixel(51, 1), BLACK);
    EXPECT_EQ(screen.pixel(70, 1), GREEN);
    EXPECT_EQ(screen.pixel(50, 58), BLACK);
    EXPECT_EQ(screen.pixel(50, 62), BLUE);
    // Three full rows, 149 to 151. A stroke centred exactly on y 150 would span 148.5 to 151.5 and
    // touch four rows, so this also pins down how thin lines meet the pixel grid.
    EXPECT_EQ(screen.inkBounds({20, 120, 50, 60}), (Rectangle{20, 149, 50, 3}));
}

TEST_F(Painting, AGradientTurnsAboutItsBoxAndIsPadded)
{
    auto& graphics = screen.add<Sprite>()->graphics();
    // The quarter turn makes the colours run down the box, from y 50 to 151. Its height of 101
    // puts the midpoint at 100.5, the centre of pixel row 100, where red and blue mix evenly. Rows
    // above and below the box take the nearest end colour.
    graphics.beginGradientFill({{{RED, 1, 0}, {BLUE, 1, 255}}, {0, 50, 200, 101}, std::numbers::pi / 2});
    graphics.drawRect(0, 0, 200, 200);
    screen.runFrames();

    EXPECT_EQ(screen.pixel(190, 45), RED);
    EXPECT_THAT(screen.pixel(10, 100), IsAbout(0x800080));
    EXPECT_EQ(screen.pixel(10, 155), BLUE);
}

TEST_F(Painting, ATintCoversTheSubtreeAndKeepsAlpha)
{
    addBox(*screen, "ground", {0, 0, 200, 200}, BLUE);
    const auto icon = addBox(*screen, "icon", {0, 0, 10, 10}, GREEN);
    // This child sits at x 20 to 30, apart from its parent's own 10 pixels. Its half alpha must
    // survive the tint, so red over blue gives about 0x800080, while the gap at x 15 stays plain
    // blue.
    addBox(*icon, "part", {20, 0, 10, 10})->setAlpha(0.5);
    icon->setTint(RED);
    screen.runFrames();
    EXPECT_EQ(screen.pixel(5, 5), RED);
    EXPECT_EQ(screen.pixel(15, 5), BLUE);
    EXPECT_THAT(screen.pixel(25, 5), IsAbout(0x800080));

    // NaN counts as the colour 0 and does not lift the tint; lifting it would bring the green
    // back.
    icon->setTint(NaN);
    screen.runFrames();
    EXPECT_EQ(screen.pixel(5, 5), BLACK);
}

TEST_F(Painting, MasksClipByTheirOutlineAndAreNotPainted)
{
    const auto outer = addBox(*screen, "outer", {0, 0, 0, 0});
    const auto inner = addBox(*outer, "inner", {0, 0, 100, 100}, RED);
    const auto disc = make<Sprite>();
    // A fill with no alpha still clips by its shape, and the disc works as a mask without having a
    // parent.
    disc->graphics().beginFill(GREEN, 0);
    disc->graphics().drawEllipse(0, 0, 100, 100);
    inner->setMask(disc);
    // The strip is a white child of the node it masks, yet it must not appear. Both masks apply
    // together: a disc 100 wide cut at y 50 leaves ink of 100 by 50. Pixel 5,5 lies within the
    // strip but some 63 from the disc's centre, beyond its radius of 50.
    outer->setMask(addBox(*outer, "strip", {0, 0, 200, 50}));
    screen.runFrames();

    EXPECT_EQ(screen.inkBounds({0, 0, 200, 200}), (Rectangle{0, 0, 100, 50}));
    EXPECT_EQ(screen.pixel(50, 25), RED);
    EXPECT_EQ(screen.pixel(5, 5), BLACK);
}

TEST_F(Painting, ASmallChangeRepaintsASmallArea)
{
    addBox(*screen, "ground", {0, 0, 200, 200}, BLUE);
    const auto dot = addBox(*screen, "dot", {10, 10, 4, 4});
    const auto hidden = addBox(*screen, "hidden", {0, 0, 200, 200});
    hidden->setVisible(false);
    screen.runFrames();
    // Drops the areas of the first frame, which would otherwise be mixed with those under test.
    screen.takeRepaints();

    dot->setX(100);
    hidden->setX(5);
    screen.runFrames();

    // The 4 by 4 dot is repainted with a margin of one pixel on each side, hence 6 by 6 from 9,9.
    // Its old and new places stay two separate areas, not one wide one, and moving the hidden
    // sprite adds none.
    EXPECT_THAT(screen.takeRepaints(), ElementsAre(Rectangle{9, 9, 6, 6}, Rectangle{99, 9, 6, 6}));
}

TEST_F(Painting, NoChangeLeavesStalePixels)
{
    // The fixed seed gives the same numbers on each run, so the step named in a failure can be
    // reached again.
    std::mt19937 random(7);
    std::vector<std::shared_ptr<Sprite>> nodes;
    // The boxes are 30 by 20 but only 12 and 9 apart, so neighbours overlap and a change to one
    // must repaint parts of others.
    for (int index = 0; index < 10; ++index)
        nodes.push_back(addBox(*screen, "", {index * 12.0, index * 9.0, 30, 20}, random()));
    const auto upTo = [&](int limit) { return static_cast<int>(random() % limit); };

    // Values are chosen to reach the edges: thirds of a pixel for x, an alpha of 0 to 1.5, and
    // hidden in one case out of four. Removed nodes can return through the entries that add to the
    // stage. The last two entries skip a node that lies inside the other, as adding an ancestor to
    // its own descendant throws.
    const std::vector<std::function<void(Sprite&, const std::shared_ptr<Sprite>&)>> changes{
        [&](auto& node, auto&) { node.setX(upTo(200) / 3.0); },
        [&](auto& node, auto&) { node.setRotation(upTo(3) * 20); },
        [&](auto& node, auto&) { node.setWidth(10 + upTo(60)); },
        [&](auto& node, auto&) { node.setAlpha(upTo(4) / 2.0); },
        [&](auto& node, auto&) { node.setVisible(upTo(4)); },
        [&](auto& node, auto&) { node.setTint(upTo(2) ? std::optional<Colour>(random()) : std::nullopt); },
        [&](auto& node, auto&) { node.graphics().drawEllipse(upTo(30), upTo(30), 20, 20); },
        [&](auto& node, auto&) { node.removeFromParent(); },
        [&](auto& node, auto&) { node.setMask(nullptr); },
        [&](auto&, auto& other) { screen->addChild(other); },
        [&](auto&, auto& other) { screen->addChildAt(other, 0); },
        [&](auto& node, auto& other) { other->contains(&node) ? void() : node.addChild(other); },
        [&](auto& node, auto& other) { other->contains(&node) ? void() : node.setMask(other); },
    };
    for (int step = 0; step < 1000; ++step) {
        // Counts down from 0, 1 or 2 to zero, so one to three changes share a frame and their
        // repaint areas have to combine.
        for (int count = upTo(3); count >= 0; --count) {
            auto& node = *nodes[upTo(10)];
            const auto& other = nodes[upTo(10)];
            changes[upTo(static_cast<int>(changes.size()))](node, other);
        }
        screen.runFrames();
        ASSERT_EQ(screen.stalePixels(), 0) << "at step " << step;
    }
    // The random steps can leave two nodes as each other's mask. This undoes such rings before the
    // nodes are let go.
    for (const auto& node : nodes)
        node->setMask(nullptr);
}

using Fxg = StageFixture;

TEST_F(Fxg, WindsNonZeroErasesInsideItsLayerAndMeasuresItsFrame)
{
    const std::string white = R"(<fill><SolidColor color="#FFFFFF"/></fill>)";
    // The unfilled first rectangle sets the frame of 150 by 80. The group is a white square from
    // 10 to 50 with a hole from 15 to 45, and the hole must erase the layer alone, so the red
    // ellipse and the blue ground show through it. In the path at x 60, the first inner square
    // runs the same way as the outer one and the second runs against it.
    const auto icon = readFxg(R"(<Graphic><Rect width="150" height="80"/>
        <Ellipse width="40" height="40"><fill><SolidColor color="#FF0000"/></fill></Ellipse>
        <Group x="10" y="10" blendMode="layer"><Rect width="40" height="40">)"
        + white + R"(</Rect>
            <Path blendMode="erase" data="M5 5 35 5 35 35 5 35Z">)"
        + white + R"(</Path></Group>
        <Path x="60" winding="nonZero" data="M0 0L40,0 40 40 0 40Z M2 2 18 2 18 18 2 18Z M22 22C22 28 22 32 22 38L38 38 38 22Z">)"
        + white + R"(</Path><Rect x="130" y="10" width="30" height="4" rotation="90">)" + white + "</Rect></Graphic>");
    addBox(*screen, "ground", {0, 0, 200, 200}, BLUE);
    screen->addChild(icon);
    screen.runFrames();

    EXPECT_EQ(icon->bounds(), (Rectangle{0, 0, 150, 80}));
    // The point is inside the unfilled frame, which counts for the bounds but takes no hit, so the
    // ground beneath is found.
    EXPECT_EQ(screen->input().targetAt({140, 70})->name(), "ground");
    EXPECT_EQ(screen.pixel(12, 12), WHITE);
    EXPECT_EQ(screen.pixel(20, 20), RED);
    EXPECT_EQ(screen.pixel(42, 42), BLUE);
    // Windings add up: the outer and first inner square give 1 + 1 = 2, which is filled, and the
    // second gives 1 - 1 = 0, a hole. An even-odd fill would empty both.
    EXPECT_EQ(screen.pixel(70, 10), WHITE) << "wound the same way";
    EXPECT_EQ(screen.pixel(90, 30), BLUE) << "wound the other way";
    // Measures what differs from blue. Turned by 90 degrees about its corner at 130,10, the 30 by
    // 4 bar reaches left to 126 and down to 40.
    EXPECT_EQ(screen.inkBounds({110, 0, 90, 90}, BLUE), (Rectangle{126, 10, 4, 30}));
}

TEST_F(Fxg, RefusesWhatItCannotDraw)
{
    // Covers an unknown element, an unsupported path command, a coordinate without its pair,
    // numbers after a closing command, a value that is no number, a fill without a paint, an
    // unsupported blend mode and an unclosed tag. Each has to throw and not be passed over in
    // silence.
    for (const std::string inner :
        {"<Line/>", "<Path data='M0 0 h5'/>", "<Path data='M0 0 5'/>", "<Path data='Z 1 1'/>", "<Rect x='left'/>",
            "<Rect><fill/></Rect>", "<Group blendMode='screen'/>", "<Rect>"})
        EXPECT_THROW(readFxg("<Graphic>" + inner + "</Graphic>"), std::invalid_argument) << inner;
}

class Images : public StageFixture {
protected:
    // Runs one whole download: the answer is put in place before the request, the clock then gives
    // it time to finish, and taking the trace empties it. Each call thus returns its own events,
    // which lets a test load several files in a row.
    std::vector<std::string> load(support::HttpAnswer answer)
    {
        http.answer(URL, std::move(answer));
        loader->load({URL});
        clock.advance(1s);
        return trace.take();
    }

    // Both outcomes are traced, so a test that expects one also fails if the other arrives as
    // well.
    void SetUp() override { trace.watch(*loader, {Event::COMPLETE, IoErrorEvent::IO_ERROR}); }

    const std::string URL = "http://images.test/poster";
    /// Each is red, and 4 by 2 pixels.
    const std::string PNG = *fromHex("89504e470d0a1a0a0000000d4948445200000004000000020802000000f0caea3400000010494441"
                                     "54789c63f8cfc000470cc81c006faa07f980dc00280000000049454e44ae426082");
    const std::string JPEG = *fromHex("ffd8ffe000104a46494600010200000100010000ffdb004300080404040404050505050505060606"
                                      "0606060606060606060607070708080807070706060707080808080909090808080809090a0a0a0c"
                                      "0c0b0b0e0e0e111114ffc4004d000101000000000000000000000000000000060101010100000000"
                                      "00000000000000000000060710010000000000000000000000000000000011010000000000000000"
                                      "0000000000000000ffc00011080002000403011200021200031200ffda000c03010002110311003f"
                                      "008b12837f1fffd9");
    const std::string GIF = *fromHex("47494638376104000200800000ff00000000002c00000000040002000002050408102050003b");
    support::ScriptedHttp http;
    std::shared_ptr<ImageLoader> loader = screen.add<ImageLoader>();
};

TEST_F(Images, ShowAndStretchOnceLoaded)
{
    for (const auto& file : {PNG, JPEG, GIF}) {
        ASSERT_THAT(load({.body = file}), ElementsAre("complete"));
        // The loader is used again for each format, so a count of 1 also shows that a new image
        // replaces the last one.
        EXPECT_EQ(loader->childCount(), 1);
        EXPECT_EQ(loader->content()->imageSize(), (PixelSize{4, 2}));
        loader->setWidth(100);
        loader->setHeight(30);
        screen.runFrames();
        EXPECT_EQ(screen.inkBounds({0, 0, 200, 200}), (Rectangle{0, 0, 100, 30}));
        // The far corner must be as solid as the rest, without fading at the stretched edge. The
        // tolerance leaves room for JPEG, which does not keep colours exactly.
        EXPECT_THAT(screen.pixel(99, 29), IsAbout(RED));
    }
}

TEST_F(Images, FailAsIoErrors)
{
    // One column over the limit.
    const auto hugeGif = replaceAll(GIF, *fromHex("04000200"), *fromHex("01100010"));
    // A 404 fails even though its body is a good PNG. The others are an empty body, a plain-text
    // bitmap, two files cut short and the picture with the altered size.
    for (const support::HttpAnswer& answer :
        std::vector<support::HttpAnswer>{{.status = 404, .body = PNG}, {.body = ""}, {.body = "P1 1 1 0"},
            {.body = PNG.substr(0, 40)}, {.body = JPEG.substr(0, 160)}, {.body = hugeGif}}) {
        EXPECT_THAT(load(answer), ElementsAre("ioError")) << toHex(answer.body);
        EXPECT_FALSE(loader->content());
    }
}

TEST_F(Images, AreResizedOnThePaintingThread)
{
    // Large enough that the toolkit would smooth it in parts on its pool.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPEG"));
    ASSERT_THAT(load({.body = file.toStdString()}), ElementsAre("complete"));
    // Ends what earlier tests left in the pool.
    QThreadPool::globalInstance()->waitForDone();

    // Stretched, shrunk to half and to less than half.
    for (const Rectangle box : {Rectangle{0, 0, 190, 170}, {0, 0, 200, 150}, {0, 0, 130, 97}}) {
        loader->setWidth(box.width);
        loader->setHeight(box.height);
        screen.runFrames();
        EXPECT_EQ(screen.inkBounds({0, 0, 200, 200}), box);
        EXPECT_THAT(screen.pixel(0, 0), IsAbout(GREEN));
        EXPECT_THAT(screen.pixel(static_cast<int>(box.width) - 1, static_cast<int>(box.height) - 1), IsAbout(GREEN));
    }
    // An idle thread stays in the toolkit's pool for a while before it expires, so one that had
    // helped with any of the three sizes would still be counted here.
    EXPECT_EQ(support::toolkitPoolThreads(), 0);
}

/// The libraries that have given this thread a block of thread-locals outside the one it started with. The address
/// sanitizer's leak check misreads such a block now and then, and crashes at the exit of the program.
std::vector<std::string> librariesWithLateThreadLocals()
{
    // The thread's first block lies next to its control block, and holds what the program itself keeps.
    static thread_local char firstBlock;
    std::vector<std::string> late;
    // The callback is a plain function pointer and cannot capture, so the list travels through the
    // untyped last argument. The marker variable is static and needs no capture.
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* found) {
            constexpr std::intptr_t BLOCK_REACH = 1 << 20;
            // The addresses are subtracted as integers, since subtracting pointers into unrelated
            // objects is undefined.
            const auto distance =
                std::bit_cast<std::intptr_t>(library->dlpi_tls_data) - std::bit_cast<std::intptr_t>(&firstBlock);
            // The pointer is null for a library that has no thread-local block in this thread.
            // Otherwise a block over 1 MiB away on either side counts as late.
            if (library->dlpi_tls_data && std::abs(distance) > BLOCK_REACH)
                static_cast<std::vector<std::string>*>(found)->emplace_back(library->dlpi_name);
            // Zero tells the walk to go on to the next library.
            return 0;
        },
        &late);
    return late;
}

// Loads every format first, since a decoder may bring in its library or touch its thread-locals
// only when it is used.
TEST_F(Images, LeaveTheLoopThreadWithNoLateThreadLocals)
{
    for (const auto& file : {PNG, JPEG, GIF})
        ASSERT_THAT(load({.body = file}), ElementsAre("complete"));
    EXPECT_THAT(librariesWithLateThreadLocals(), IsEmpty());
}

/// Stripes one pixel wide, which any resampling would blur.
class Stripes final : public PictureSource {
public:
    // Takes the size at which the source is shown at this moment. Even indexes get the colour and
    // odd ones white, so with an even width such as 80 the first column is coloured and the last
    // is white.
    void show(std::uint32_t colour)
    {
        _size = shownSize();
        _pixels.assign(static_cast<std::size_t>(_size.width) * _size.height, 0xFFFFFFFF);
        for (std::size_t index = 0; index < _pixels.size(); index += 2)
            _pixels[index] = 0xFF000000 | colour;
        // Comes last, because a receiver may ask for the picture during this call and must find
        // the new pixels.
        announcePicture();
    }

    void blank()
    {
        _pixels.clear();
        announcePicture();
    }

    // The result points into the pixel store, so it holds until the next call that refills or
    // clears it. Without pixels an empty picture is returned.
    Picture picture() override
    {
        if (_pixels.empty())
            return {};
        return {reinterpret_cast<const std::uint8_t*>(_pixels.data()), _size, _size.width * 4};
    }

private:
    // Does nothing, so after a resize the old picture stays until a test shows another.
    void onShownSizeChanged() override {}

    std::vector<std::uint32_t> _pixels;
    PixelSize _size;
};

// Spans the whole stage and counts its paint calls, so any repaint that reaches down to it can be
// noticed. The counter is mutable because painting is const.
class CountingSprite final : public Sprite {
public:
    mutable int paints = 0;

private:
    Rectangle contentBounds() const override { return {0, 0, 200, 200}; }
    void paintContent(Canvas&) const override { ++paints; }
};

class Video : public StageFixture {
protected:
    std::shared_ptr<Stripes> source = make<Stripes>();
};

TEST_F(Video, ASurfaceCopiesEachPictureAtOnceAndPaintsNothingUnderIt)
{
    const auto under = screen.add<CountingSprite>();
    // The fractional x of 10.3 is expected to snap to 10, and the scale of 2 turns the 40 wide
    // surface into 80 pixels. The source must hear of that final size, or the stripes would be
    // resampled.
    const auto holder = addBox(*screen, "holder", {10.3, 10, 0, 0});
    const auto surface = make<VideoSurface>(40, 20);
    holder->setScaleX(2);
    holder->addChild(surface);
    surface->setSource(source);
    addBox(*screen, "control", {50, 20, 10, 10}, GREEN);
    screen.runFrames();
    screen.takeRepaints();
    EXPECT_EQ(source->shownSize(), (PixelSize{80, 20}));

    under->paints = 0;
    source->show(RED);
    EXPECT_THAT(screen.takeRepaints(), ElementsAre(Rectangle{10, 10, 80, 20}));
    // Checked without running a frame. The first column is red, the last, index 79, is white, and
    // the control above the surface is drawn over the new picture.
    EXPECT_THAT(
        (std::array{screen.pixel(10, 10), screen.pixel(89, 29), screen.pixel(55, 25)}), ElementsAre(RED, WHITE, GREEN));
    EXPECT_EQ(under->paints, 0);
    // The picture went to the screen directly and left no frame waiting.
    EXPECT_TRUE(clock.idle());

    source->blank();
    EXPECT_EQ(screen.pixel(10, 10), BLACK);
    holder->removeFromParent();
    // Once the surface is off the stage, the source learns that it is shown at no size.
    EXPECT_TRUE(source->shownSize().empty());
}

TEST_F(Video, ThePlaneLiesUnderTheTreeAndNeverShowsAnUnfinishedFrame)
{
    const auto control = addBox(*screen, "control", {20, 20, 10, 10}, GREEN);
    screen->videoPlane()->setSource(source);
    screen->videoPlane()->setViewport({10, 10, 100, 50});
    screen.runFrames();

    source->show(RED);
    EXPECT_EQ(screen.inkBounds({0, 0, 200, 200}), (Rectangle{10, 10, 100, 50}));
    EXPECT_EQ(screen.pixel(10, 10), RED);
    EXPECT_EQ(screen.pixel(25, 25), GREEN);

    // The tree now has a change that is not painted yet. A picture arriving at this point has to
    // wait for the frame, so that it does not appear beside the control's old place. Compare the
    // red picture above, which showed at once as nothing was pending.
    control->setX(40);
    source->show(BLUE);
    EXPECT_EQ(screen.pixel(10, 10), RED);
    screen.runFrames();
    EXPECT_EQ(screen.pixel(10, 10), BLUE);

    screen->videoPlane()->setViewport({0, 0, 20, 20});
    screen.runFrames();
    // The area starts at row 30, just below the control, and is empty only if the plane's former
    // place was cleared.
    EXPECT_EQ(screen.inkBounds({0, 30, 200, 170}), Rectangle());
}

TEST_F(Video, EachNewListenerHearsOfThePlaneOnALaterTurn)
{
    // Returns the listener so that a caller can remove it again.
    const auto listen = [this](EventDispatcher& speaker, std::string_view type, std::string name) {
        const auto listener = trace.listener(
            [this, name](const VideoPlaneEvent& event) { trace.add(name + (event.available() ? " yes" : " no")); });
        speaker.addEventListener(type, listener);
        return listener;
    };
    listen(*screen, VideoPlaneEvent::AVAILABILITY, "first");
    EXPECT_THAT(trace.lines(), IsEmpty());
    clock.settle();
    listen(*screen, VideoPlaneEvent::AVAILABILITY, "second");
    // Added and removed within the same turn, so it must hear nothing although its announcement
    // was already due.
    screen->removeEventListener(VideoPlaneEvent::AVAILABILITY, listen(*screen, VideoPlaneEvent::AVAILABILITY, "gone"));
    listen(*screen->videoPlane(), VideoPlaneEvent::RENDER_STATE, "rendering");
    screen->videoPlane()->setSource(source);
    clock.settle();
    // The first listener is not told again when the second joins.
    EXPECT_THAT(trace.take(), ElementsAre("first yes", "second yes", "rendering yes"));

    screen->noteVideoPlaneAvailable(false);
    // Losing the plane is told without another turn: first by the plane itself, then to the
    // stage's listeners in the order they were added.
    EXPECT_THAT(trace.take(), ElementsAre("rendering no", "first no", "second no"));
    EXPECT_FALSE(screen->videoPlane());
}

} // namespace
} // namespace runtime
