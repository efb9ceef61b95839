#pragma once

#include "runtime/display/Container.h"

namespace runtime {

class AdaptiveStream;
class MediaElement;
class Value;

/// Shows one `MediaElement`, centred and scaled by the element's layout. It paints nothing around the picture.
class MediaContainer final : public Container {
public:
    /// Whether containers made from now on use the stage's video plane while it is available. On at first.
    static void setStageVideoEnabled(bool enabled);

    /// The size of the box, whatever the picture's. Writing it scales nothing but the picture.
    double width() const override { return _width; }
    void setWidth(double width) override;
    double height() const override { return _height; }
    void setHeight(double height) override;

    const std::shared_ptr<MediaElement>& mediaElement() const { return _element; }
    /// A player must hold the element already. Null takes it out.
    void setMediaElement(std::shared_ptr<MediaElement> element);

    /// Where the picture lies, in the container's own coordinates.
    Rectangle pictureArea() const;

protected:
    void onCreated() override;

private:
    class View;

    std::shared_ptr<AdaptiveStream> stream() const;
    void takeSizeOfRung();
    void takeSizeOfMetadata(const Value& metadata);
    void takeSize(double width, double height);
    void layOut();

    std::shared_ptr<MediaElement> _element;
    std::shared_ptr<View> _view;
    double _width = 0;
    double _height = 0;
    double _aspectRatio = 16.0 / 9;
};

} // namespace runtime
