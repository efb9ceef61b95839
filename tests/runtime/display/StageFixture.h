/*
 * Gives display tests a stage of 200 by 200 driven by a virtual clock, together with a trace of
 * events. Tests build trees from plain coloured boxes, let time pass through the clock or the
 * stage, and compare the trace's lines or the painted pixels.
 */
#pragma once

#include "runtime/display/Sprite.h"
#include "support/TestStage.h"
#include "support/Trace.h"

#include <gmock/gmock.h>

#include <ostream>

namespace runtime {

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the rectangle.
inline void PrintTo(const Rectangle& box, std::ostream* out)
{
    *out << box.width << "x" << box.height << " at " << box.x << "," << box.y;
}

class StageFixture : public testing::Test {
protected:
    static constexpr std::uint32_t BLACK = 0x000000;
    static constexpr std::uint32_t RED = 0xFF0000;
    static constexpr std::uint32_t GREEN = 0x00FF00;
    static constexpr std::uint32_t BLUE = 0x0000FF;
    static constexpr std::uint32_t WHITE = 0xFFFFFF;

    /// A filled sprite with its origin at the area's corner.
    static std::shared_ptr<Sprite> box(
        std::string_view name, const Rectangle& area, Colour colour = WHITE, double alpha = 1)
    {
        auto sprite = make<Sprite>();
        sprite->setName(name);
        sprite->setX(area.x);
        sprite->setY(area.y);
        sprite->graphics().beginFill(colour, alpha);
        sprite->graphics().drawRect(0, 0, area.width, area.height);
        return sprite;
    }

    // Returns the box after adding it on top of the parent's earlier children.
    static std::shared_ptr<Sprite> addBox(
        Container& parent, std::string_view name, const Rectangle& area, Colour colour = WHITE, double alpha = 1)
    {
        auto sprite = box(name, area, colour, alpha);
        parent.addChild(sprite);
        return sprite;
    }

    // The stage is told apart first. The cast to a reference throws for a dispatcher that is no
    // display object, which fails the test.
    static std::string nameOf(const EventDispatcher* node)
    {
        if (dynamic_cast<const Stage*>(node))
            return "stage";
        return node ? dynamic_cast<const DisplayObject&>(*node).name() : "none";
    }

    /// Traces each such event as its type and its target's name.
    void watch(DisplayObject& node, std::initializer_list<std::string_view> types, Capture capture = Capture::No)
    {
        for (const auto type : types) {
            node.addEventListener(type,
                trace.listener([this](const Event& event) { trace.add(event.type() + " " + nameOf(event.target())); }),
                capture);
        }
    }

    // Declared before the stage, which is built with it and must be destroyed first.
    support::VirtualTime clock;
    support::TestStage screen{clock, {200, 200}};
    support::Trace trace;
};

} // namespace runtime
