#pragma once

#include "runtime/display/Sprite.h"

namespace shell {

/// A view whose width and height are what it was given, and not what it measures. It draws itself to fit them.
class ViewComponent : public runtime::Sprite {
public:
    /// Whether the stage's longer side is five inches or more. False for null.
    static bool isLargeScreen(const std::shared_ptr<runtime::Stage>& stage);

    double width() const override { return _width; }
    double height() const override { return _height; }
    void setWidth(double width) override;
    void setHeight(double height) override;
    /// Draws only after a change, unlike the two setters.
    void setSize(double width, double height);

protected:
    virtual void draw() {}

    bool isLandscape() const;

private:
    double _width = 0;
    double _height = 0;
};

} // namespace shell
