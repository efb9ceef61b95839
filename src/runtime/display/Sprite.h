#pragma once

#include "runtime/display/Container.h"
#include "runtime/display/Graphics.h"

namespace runtime {

/// A container with a drawing of its own, under its children.
class Sprite : public Container {
public:
    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }

protected:
    const Graphics* drawing() const override { return &_graphics; }

private:
    Graphics _graphics{*this};
};

} // namespace runtime
