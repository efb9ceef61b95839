#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace runtime {

/// A drawing and nothing more. To the pointer it is part of its parent.
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }

protected:
    Rectangle contentBounds() const override;
    bool contentCovers(Point point) const override;
    void paintContent(Canvas& canvas) const override;
    const Graphics* drawing() const override { return &_graphics; }

private:
    Graphics _graphics{*this};
};

} // namespace runtime
