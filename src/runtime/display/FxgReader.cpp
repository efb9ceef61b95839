/*
 * Turns an FXG document into a tree of sprites and shapes. `readFxg` checks the root and reads it
 * as a group; groups recurse, and other elements are drawn as single shapes. Both kinds get their
 * position, rotation and blend mode from `place`. Whatever a step cannot accept goes to `reject`,
 * which throws, so the caller never receives a partial drawing.
 */
#include "runtime/display/FxgReader.h"

#include "runtime/base/Text.h"
#include "runtime/data/Xml.h"
#include "runtime/display/Shape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace runtime {

namespace {

constexpr std::array<std::pair<std::string_view, BlendMode>, 3> BLEND_MODES{{
    {"normal", BlendMode::Normal},
    {"layer", BlendMode::Layer},
    {"erase", BlendMode::Erase},
}};

[[noreturn]] void reject(std::string_view what)
{
    throw std::invalid_argument("cannot draw this FXG: " + std::string(what));
}

// Reads path data from the front, with `_rest` as the part still unread. It holds only a view, so
// the text must outlive the reader.
class PathReader {
public:
    explicit PathReader(std::string_view data)
        : _rest(data)
    {
    }

    Path read()
    {
        Path path;
        char command = 0;
        for (skipSeparators(); !_rest.empty(); skipSeparators()) {
            if (isLetter(_rest.front())) {
                command = _rest.front();
                _rest.remove_prefix(1);
            }
            // Numbers without a letter repeat the command that `follow` returned. In `M0 0 10 0 10
            // 10Z` the first pair moves, the next two draw lines, and Z closes. At the start of
            // the data and after Z that command is 0, so a bare number there is rejected.
            command = follow(command, path);
        }
        return path;
    }

private:
    /// Gives the command that further numbers stand for.
    char follow(char command, Path& path)
    {
        switch (command) {
        case 'M':
            path.moveTo(point());
            return 'L';
        case 'L':
            path.lineTo(point());
            return 'L';
        case 'C': {
            // The braces fix the order of reading from left to right; as plain arguments of
            // `cubicTo` the three calls could run in any order.
            const std::array points{point(), point(), point()};
            path.cubicTo(points[0], points[1], points[2]);
            return 'C';
        }
        case 'Z':
        case 'z':
            path.close();
            return 0;
        default:
            reject("a path command");
        }
    }

    Point point() { return {number(), number()}; }

    double number()
    {
        skipSeparators();
        double value = 0;
        // Parsing stops at the first character that cannot belong to the number, so `10-5` reads
        // as 10 and then -5 without a separator. It does not skip leading spaces, hence the call
        // above.
        const auto [end, error] = std::from_chars(_rest.data(), _rest.data() + _rest.size(), value);
        if (error != std::errc())
            reject("a number in a path");
        _rest.remove_prefix(end - _rest.data());
        return value;
    }

    void skipSeparators()
    {
        while (!_rest.empty() && (isSpace(_rest.front()) || _rest.front() == ','))
            _rest.remove_prefix(1);
    }

    std::string_view _rest;
};

/// 0 when it is absent.
double numberOf(const XmlNode& element, std::string_view attribute)
{
    const double number = parseNumber(element.attributeText(attribute));
    // The node's setters silently ignore such values, so the error has to be raised here.
    if (!std::isfinite(number))
        reject(attribute);
    return number;
}

Colour colourOf(const XmlNode& fill)
{
    const auto* solid = fill.child("SolidColor", XmlNode::ANY_NAMESPACE);
    // A fill without a `SolidColor` gives an empty text, which fails the length test below. Only
    // `#` and six hex digits pass: `#FF8000` becomes 0xFF8000.
    const auto text = solid ? solid->attributeText("color") : "";
    if (text.size() != 7 || text.front() != '#' || !fromHex(text.substr(1)))
        reject("a fill");
    return parseLeadingInteger(text.substr(1), 16);
}

void place(DisplayObject& node, const XmlNode& element)
{
    const auto blendMode = element.attribute("blendMode").value_or("normal");
    const auto known = std::ranges::find_if(BLEND_MODES, [&](const auto& mode) { return mode.first == blendMode; });
    if (known == BLEND_MODES.end())
        reject(blendMode);
    node.setBlendMode(known->second);
    node.setX(numberOf(element, "x"));
    node.setY(numberOf(element, "y"));
    node.setRotation(numberOf(element, "rotation"));
}

std::shared_ptr<Shape> readShape(const XmlNode& element)
{
    auto shape = make<Shape>();
    place(*shape, element);

    auto& graphics = shape->graphics();
    if (const auto* fill = element.child("fill", XmlNode::ANY_NAMESPACE)) {
        // Without the attribute the rule is even-odd, under which an outline inside another cuts a
        // hole whichever way it runs.
        const bool nonZero = element.attributeText("winding") == "nonZero";
        graphics.beginFill(colourOf(*fill), 1, nonZero ? FillRule::NonZero : FillRule::EvenOdd);
    }
    if (element.name() == "Rect")
        graphics.drawRect(0, 0, numberOf(element, "width"), numberOf(element, "height"));
    else if (element.name() == "Ellipse")
        graphics.drawEllipse(0, 0, numberOf(element, "width"), numberOf(element, "height"));
    else if (element.name() == "Path")
        graphics.drawPath(PathReader(element.attributeText("data")).read());
    else
        reject(element.name());
    graphics.endFill();
    return shape;
}

std::shared_ptr<Sprite> readGroup(const XmlNode& element)
{
    auto group = make<Sprite>();
    place(*group, element);
    // An icon is one target for the pointer, however it is put together.
    group->setChildrenTakePointer(false);
    // Children are added in document order, so later elements lie on top. Whatever is not a
    // `Group` is tried as a shape, and `readShape` rejects names it does not know.
    for (const auto& child : element.nodes()) {
        if (child.name() == "Group")
            group->addChild(readGroup(child));
        else
            group->addChild(readShape(child));
    }
    return group;
}

} // namespace

std::shared_ptr<Sprite> readFxg(std::string_view document)
{
    const auto root = parseXml(document);
    if (!root || root->name() != "Graphic")
        reject("the root");
    // The root is read like any group, so its own `x`, `y`, `rotation` and `blendMode` count too.
    return readGroup(*root);
}

} // namespace runtime
