/*
 * Shows the pictures of an element's stream in a box of its own. The aspect ratio comes from the
 * rung's size or the stream's metadata, and a new ratio or box side lays out the view again. The
 * view has two outlets, drawing the pictures itself or handing them to the stage's video plane,
 * and it chooses anew when the pictures, the stage or the plane's availability change.
 */
#include "runtime/media/adaptive/MediaContainer.h"

#include "runtime/display/Stage.h"
#include "runtime/display/VideoPlane.h"
#include "runtime/display/VideoSurface.h"
#include "runtime/media/adaptive/AdaptiveStream.h"
#include "runtime/media/adaptive/MediaElement.h"
#include "runtime/media/adaptive/MediaResource.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// Read when a view is created, so a later change leaves existing views as they are.
bool planeWanted = true;

// NaN, infinite, zero and negative lengths all become 0, so the layout does not compute with them.
double sideOf(double length)
{
    return std::isfinite(length) && length > 0 ? length : 0;
}

} // namespace

/// Shows the pictures itself, or stays transparent and keeps the video plane under its own place.
class MediaContainer::View final : public VideoSurface {
public:
    View()
        : VideoSurface(0, 0)
    {
    }

    ~View() override { leavePlane(); }

    void show(std::shared_ptr<PictureSource> pictures)
    {
        // This has to come before the new pictures are stored, because the plane counts as held
        // only while its source equals `_pictures`.
        leavePlane();
        _pictures = std::move(pictures);
        chooseOutlet();
    }

protected:
    void onCreated() override
    {
        VideoSurface::onCreated();
        // Without these listeners `_stage` stays empty, so `chooseOutlet` finds no plane and the
        // view draws for itself.
        if (!planeWanted)
            return;
        addEventListener(TreeEvent::ADDED_TO_STAGE, {this, &View::onAddedToStage});
        addEventListener(TreeEvent::REMOVED_FROM_STAGE, {this, &View::onRemovedFromStage});
    }

    void onPlaced(const Rectangle& box) override
    {
        VideoSurface::onPlaced(box);
        if (const auto plane = heldPlane())
            plane->setViewport(box);
    }

private:
    void onAddedToStage()
    {
        _stage = stage();
        stage()->addEventListener(VideoPlaneEvent::AVAILABILITY, {this, &View::chooseOutlet});
        chooseOutlet();
    }

    void onRemovedFromStage()
    {
        stage()->removeEventListener(VideoPlaneEvent::AVAILABILITY, {this, &View::chooseOutlet});
        // With no stage to ask, `chooseOutlet` gives up the plane and returns the pictures to the
        // view.
        _stage.reset();
        chooseOutlet();
    }

    void chooseOutlet()
    {
        const auto stage = _stage.lock();
        const auto plane = stage && _pictures ? stage->videoPlane() : nullptr;
        if (plane != _plane.lock())
            leavePlane();
        _plane = plane;
        // One outlet has the pictures at a time: while the plane shows them, the view has no
        // source.
        setSource(plane ? nullptr : _pictures);
        if (plane) {
            plane->setViewport(showing() ? stageBounds() : Rectangle());
            plane->setSource(_pictures);
        }
    }

    /// Null once somebody else has taken it over.
    std::shared_ptr<VideoPlane> heldPlane() const
    {
        const auto plane = _plane.lock();
        return plane && plane->source() == _pictures ? plane : nullptr;
    }

    void leavePlane()
    {
        // The source is cleared only while it is still ours; otherwise the pictures of the plane's
        // new holder would vanish.
        if (const auto plane = heldPlane())
            plane->setSource(nullptr);
        _plane.reset();
    }

    std::shared_ptr<PictureSource> _pictures;
    /// Set only where the plane may be used.
    std::weak_ptr<Stage> _stage;
    std::weak_ptr<VideoPlane> _plane;
};

void MediaContainer::setStageVideoEnabled(bool enabled)
{
    planeWanted = enabled;
}

void MediaContainer::onCreated()
{
    Container::onCreated();
    _view = make<View>();
    addChild(_view);
}

void MediaContainer::setWidth(double width)
{
    _width = sideOf(width);
    layOut();
}

void MediaContainer::setHeight(double height)
{
    _height = sideOf(height);
    layOut();
}

void MediaContainer::setMediaElement(std::shared_ptr<MediaElement> element)
{
    // This must run before `_element` is replaced, since `stream()` looks the stream up through
    // it.
    if (const auto earlier = stream()) {
        earlier->removeEventListener(AdaptiveStream::SWITCH_ENDED, {this, &MediaContainer::takeSizeOfRung});
        earlier->removeHandler("onMetaData", {this, &MediaContainer::takeSizeOfMetadata});
    }
    _element = std::move(element);
    if (!stream())
        return _view->show(nullptr);

    stream()->addEventListener(AdaptiveStream::SWITCH_ENDED, {this, &MediaContainer::takeSizeOfRung});
    stream()->addHandler("onMetaData", {this, &MediaContainer::takeSizeOfMetadata});
    takeSizeOfRung();
    _view->show(stream()->pictures());
}

Rectangle MediaContainer::pictureArea() const
{
    if (!_element)
        return {};

    const auto& layout = _element->layout();
    double width = _width * layout.percentWidth / 100;
    double height = _height * layout.percentHeight / 100;
    // A box of 800 by 800 at 16:9 gives min(800, 1422) = 800 wide and 450 high, placed at x 0 and
    // y 175.
    if (layout.scaleMode == MediaElement::ScaleMode::Letterbox) {
        width = std::min(width, height * _aspectRatio);
        height = width / _aspectRatio;
    }
    // On whole pixels the picture is copied to the screen and not stretched again.
    width = std::round(width);
    height = std::round(height);
    return {std::floor((_width - width) / 2), std::floor((_height - height) / 2), width, height};
}

std::shared_ptr<AdaptiveStream> MediaContainer::stream() const
{
    return _element ? _element->stream() : nullptr;
}

void MediaContainer::takeSizeOfRung()
{
    const auto items = _element->resource()->streamItems();
    const auto item = stream() && !items.empty() ? items.at(stream()->currentIndex()) : StreamItem();
    takeSize(item.width, item.height);
}

void MediaContainer::takeSizeOfMetadata(const Value& metadata)
{
    takeSize(metadata["width"].toNumber(), metadata["height"].toNumber());
}

void MediaContainer::takeSize(double width, double height)
{
    // An unknown side of 0 makes the quotient 0, infinite or NaN, which the outer `sideOf` turns
    // into 0, so the last good ratio stays.
    if (const double ratio = sideOf(sideOf(width) / height); ratio > 0)
        _aspectRatio = ratio;
    layOut();
}

void MediaContainer::layOut()
{
    const auto area = pictureArea();
    _view->setX(area.x);
    _view->setY(area.y);
    _view->setWidth(area.width);
    _view->setHeight(area.height);
}

} // namespace runtime
