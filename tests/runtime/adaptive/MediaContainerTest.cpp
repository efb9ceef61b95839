/*
 * Checks where a media container puts its pictures: on the stage's video plane, or on its own
 * child surface when the plane is missing or turned off. The fixture plays the scripted server
 * through a viewer on virtual time and lays the element out in an 800 by 600 container; the tests
 * then compare the plane with the surface.
 */
#include "runtime/media/adaptive/MediaContainer.h"

#include "runtime/adaptive/ScriptedCdn.h"
#include "runtime/adaptive/Viewer.h"
#include "runtime/base/ScopeExit.h"
#include "runtime/display/VideoPlane.h"
#include "runtime/display/VideoSurface.h"
#include "support/TestStage.h"

#include <gmock/gmock.h>

namespace {

using namespace runtime;

class MediaContainerTest : public testing::Test {
protected:
    void show(MediaElement::ScaleMode scaleMode)
    {
        viewer.open(ScriptedCdn::MANIFEST);
        // Virtual time has to pass here, because the scripted server delays its answers and the
        // tests need a stream with pictures.
        clock.advance(1s);
        viewer.element->setLayout({scaleMode});
        container = make<MediaContainer>();
        container->setWidth(800);
        container->setHeight(600);
        container->setMediaElement(viewer.element);
        container->setX(10);
        stage->addChild(container);
        stage.runFrames();
    }

    VideoSurface& surface() const { return dynamic_cast<VideoSurface&>(*container->childAt(0)); }

    support::VirtualTime clock;
    support::TestStage stage{clock};
    ScriptedCdn cdn;
    Viewer viewer;
    std::shared_ptr<MediaContainer> container;
};

TEST_F(MediaContainerTest, KeepsTheVideoPlaneUnderTheLetterboxAndFallsBackWithoutIt)
{
    const auto plane = stage->videoPlane();
    show(MediaElement::ScaleMode::Letterbox);
    const auto pictures = viewer.stream().pictures();
    EXPECT_EQ(plane->source(), pictures);
    // The manifest announces 640 by 360, so 800 wide gives 450 high, and (600 - 450) / 2 leaves 75
    // above.
    EXPECT_EQ(plane->viewport(), (Rectangle{10, 75, 800, 450}));
    EXPECT_FALSE(surface().source());

    container->setHeight(225);
    container->setY(5);
    stage.runFrames();
    // Now the height limits the size: 225 * 16 / 9 = 400 wide, starting at 10 + (800 - 400) / 2 =
    // 210.
    EXPECT_EQ(plane->viewport(), (Rectangle{210, 5, 400, 225}));

    stage->noteVideoPlaneAvailable(false);
    stage.runFrames();
    EXPECT_EQ(surface().source(), pictures);

    stage->noteVideoPlaneAvailable(true);
    stage.runFrames();
    EXPECT_EQ(plane->source(), pictures);
    // No frame runs after this, so the plane has to be let go during the removal itself.
    container->removeFromParent();
    EXPECT_FALSE(plane->source());
}

TEST_F(MediaContainerTest, StretchesOnASurfaceWhenAskedTo)
{
    MediaContainer::setStageVideoEnabled(false);
    // The switch is static and outlives the test, so it is put back however the scope is left.
    const ScopeExit restore([] { MediaContainer::setStageVideoEnabled(true); });
    show(MediaElement::ScaleMode::Stretch);
    EXPECT_FALSE(stage->videoPlane()->source());
    EXPECT_EQ(surface().source(), viewer.stream().pictures());
    EXPECT_EQ(surface().stageBounds(), (Rectangle{10, 0, 800, 600}));

    container->setMediaElement(nullptr);
    EXPECT_FALSE(surface().source());
}

} // namespace
