/*
 * Fills the stage with still pictures that exercise the renderer: nested scaling, masks, rotation,
 * tint, blend modes and text. The upper row holds the shapes, and the texts stand below in columns
 * of equal width. Nothing moves or listens here, so the picture depends only on the geometry and
 * on the order in which children are added.
 */
#include "runtime/display/TextBlock.h"
#include "runtime/display/TextField.h"
#include "showcase/Showcase.h"

using namespace runtime;

namespace showcase {

namespace {

constexpr Colour WHITE = 0xFFFFFF;
constexpr double COLUMN_WIDTH = 360;

void addNested(Stage& stage)
{
    const auto outer = addBox(stage, "outer", {40, 40, 160, 160}, 0x2040A0);
    const auto middle = addBox(*outer, "middle", {20, 20, 60, 60}, 0x20A040);
    // Scaling doubles the child too: "inner" begins at 40 + 20 + 2 * 15 = 90 on the stage and is
    // 60 pixels wide, a half-transparent red over the green.
    middle->setScaleX(2);
    middle->setScaleY(2);
    addBox(*middle, "inner", {15, 15, 30, 30}, 0xFF0000)->setAlpha(0.5);
}

void addMasked(Stage& stage)
{
    const auto masked = addBox(stage, "masked", {240, 40, 160, 160}, 0xFF8000);
    addBox(*masked, "stripe", {0, 60, 160, 40}, WHITE);
    const auto disc = make<Sprite>();
    disc->graphics().beginFill(WHITE);
    // The disc is a child of the stage, not of the box it masks, so it needs the box's stage
    // position. The stripe is clipped with its parent.
    disc->graphics().drawEllipse(240, 40, 160, 160);
    stage.addChild(disc);
    masked->setMask(disc);
}

void addRotated(Stage& stage)
{
    // Turns about its top left corner. The diagonal of 113 is about 160, so the shape reaches from
    // 440 to 600 and fills a cell like its neighbours.
    addBox(stage, "rotated", {520, 40, 113, 113}, 0x00C0C0)->setRotation(45);
}

void addTinted(Stage& stage)
{
    const auto tinted = addBox(stage, "tinted", {640, 40, 80, 160}, 0xFF0000);
    // Lies beside its parent, not over it, which lets the tint be seen on an opaque and on a
    // half-transparent area.
    addBox(*tinted, "faint", {80, 0, 80, 160}, 0x00FF00)->setAlpha(0.5);
    tinted->setTint(0xF04090);
}

void addErased(Stage& stage)
{
    const auto backdrop = addBox(stage, "backdrop", {840, 40, 160, 160}, 0x008000);
    const auto layer = addBox(*backdrop, "layer", {20, 20, 120, 120}, 0xFFFF00);
    // The layer is composed on its own first, so the erased square cuts through the yellow only
    // and lets the green backdrop show.
    layer->setBlendMode(BlendMode::Layer);
    addBox(*layer, "hole", {30, 30, 60, 60}, WHITE)->setBlendMode(BlendMode::Erase);
}

void addColumn(Stage& stage, Point corner, std::string_view text, const TextFormat& format, TextDirection direction)
{
    TextBlock block(text, format, direction);
    double y = corner.y;
    // Lines are made one at a time until the text runs out.
    while (const auto line = block.nextLine(COLUMN_WIDTH)) {
        // A right-to-left line ends at the right edge: one of 100 pixels starts 260 into the
        // column.
        line->setX(corner.x + (direction == TextDirection::RightToLeft ? COLUMN_WIDTH - line->textWidth() : 0));
        // A line's y is its baseline. With an ascent of 20 and a descent of 5, a column from 240
        // has baselines at 265 and 295.
        line->setY(y + line->ascent() * 1.25);
        y = line->y() + line->descent();
        stage.addChild(line);
    }
}

void addTexts(Stage& stage)
{
    addColumn(stage, {40, 240},
        "Chan eil seo ag obair an-dràsta. Every line of this paragraph but the last is justified to its column.",
        {.size = 22.5, .color = WHITE, .kerning = true, .align = TextAlign::Justify}, TextDirection::LeftToRight);
    addColumn(stage, {440, 240}, "مرحبا في Ordwyn 24 اليوم!\nسلسبيل", {.size = 26, .color = WHITE, .letterSpacing = 2},
        TextDirection::RightToLeft);
    addColumn(stage, {40, 370}, "Small print at eleven pixels, with spacing: 01:23 / 45:00",
        {.size = 11, .color = WHITE, .letterSpacing = 0.4}, TextDirection::LeftToRight);

    const auto field = make<TextField>();
    field->setX(840);
    field->setY(240);
    field->setWidth(COLUMN_WIDTH);
    field->setWordWrap(true);
    field->setAutoSize(true);
    field->setDefaultTextFormat({.size = 24, .color = WHITE, .align = TextAlign::Center});
    // Set before the ranges below, which count its characters. The tags are plain text here and
    // count as well, so "serif" begins at 17. The end of a range is exclusive: 36 to 40 is "bold".
    field->setText("HHH <b>plain</b>\nserif, typewriter, bold and italic, wrapped");
    field->setTextFormat({.color = 0x00FFFF}, 0, 3);
    field->setTextFormat({.font = std::string(SERIF_FONT)}, 17, 23);
    // The first name matches no font, so the text has to fall back to the next in the list.
    field->setTextFormat({.font = "No Such Font," + std::string(MONOSPACE_FONT)}, 24, 35);
    field->setTextFormat({.bold = true}, 36, 40);
    field->setTextFormat({.italic = true}, 45, 51);
    stage.addChild(field);
}

} // namespace

void addGallery(Stage& stage)
{
    for (const auto add : {addNested, addMasked, addRotated, addTinted, addErased, addTexts})
        add(stage);
}

} // namespace showcase
