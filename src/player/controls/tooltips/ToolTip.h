#pragma once

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace player {

class TextEngineTextField;

/// A small label with a triangle that points down. Its owner places, shows and hides it. It lays itself
/// out at once, and its name is its text.
class ToolTip final : public runtime::Sprite {
public:
    /// The triangle's base, which is twice its height.
    static double TRIANGLE_SIZE();
    static double MIN_TIP_WIDTH();

    /// A bold tip ignores the pointer; a press on any other is a `TooltipMouseEvent` on the bus. An expanded
    /// one is as high as a chapter. An empty text changes only the trigger, which the tip does not keep alive.
    void set(std::string_view text, bool bold = false, runtime::Colour colour = {}, bool expandTimeTooltip = false,
        const std::shared_ptr<runtime::DisplayObject>& triggeredBy = nullptr);
    /// As near under that point of the parent as the body allows.
    void positionTriangle(double x);

    /// Of the body. The height includes the triangle.
    double width() const override { return _bodySize.x; }
    double triangleHeight() const { return _triangle->height(); }
    runtime::Colour backgroundColour() const { return BACKGROUND_COLOUR; }
    runtime::Shape& triangleShape() const { return *_triangle; }

    void destroy();

protected:
    void onCreated() override;

private:
    static constexpr runtime::Colour BACKGROUND_COLOUR = 0xFFFFFF;

    void createChildren();
    void fitText();
    void render(bool expandTimeTooltip = false);
    void fillTriangle();
    void onDPIchange();
    void onPress();

    const std::shared_ptr<runtime::Shape> _triangle = runtime::make<runtime::Shape>();
    std::shared_ptr<TextEngineTextField> _textField;
    std::weak_ptr<runtime::DisplayObject> _triggeredBy;
    runtime::Point _bodySize;
};

} // namespace player
