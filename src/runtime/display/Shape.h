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
    const Graphics* drawing() const override { return &_graphics; }

private:
    Graphics _graphics{*this};
};

} // namespace runtime
