#pragma once

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

#include <cstdio>

// A program that puts the runtime's display side into a real window, for the end-to-end tests to look at
// and to handle. It reports what happens on its standard output.
namespace showcase {

inline void report(const std::string& line)
{
    std::puts(line.c_str());
    std::fflush(stdout);
}

/// A named, filled box whose origin is its top left corner.
template <class Node = runtime::Sprite>
std::shared_ptr<Node> addBox(
    runtime::Container& parent, std::string_view name, const runtime::Rectangle& box, runtime::Colour colour)
{
    auto node = runtime::make<Node>();
    node->setName(name);
    node->setX(box.x);
    node->setY(box.y);
    node->graphics().beginFill(colour);
    node->graphics().drawRect(0, 0, box.width, box.height);
    parent.addChild(node);
    return node;
}

/// Shapes and texts, in the upper part of the stage.
void addGallery(runtime::Stage& stage);
/// Things to click, drag, type in and read out, in the lower part.
void addControls(runtime::Stage& stage);

} // namespace showcase
