#pragma once

#include "player/kit/AccessibleSprite.h"
#include "player/kit/UXConstants.h"
#include "runtime/display/Accessibility.h"
#include "runtime/display/Shape.h"

namespace player {

class TextEngineTextField;

/// A box that a click ticks, on it or on its label. A screen reader knows it as a push button, whose
/// name tells whether it is ticked.
class TickBox final : public AccessibleSprite {
public:
    /// The side of the box.
    static int DIMENSIONS() { return UXConstants::cut(25); }

    TickBox(std::string_view defaultName, std::string_view defaultAccessibleName, std::string_view toggledName,
        std::string_view toggledAccessibleName, std::string_view copy = {});

    bool selected() const { return _selected; }
    void setSelected(bool selected);
    const std::string& accessibleName() const { return names().accessible; }
    void setHighlightColour(runtime::Colour colour);

    void focusActivated() override;
    void focusIn() override;
    void focusOut() override;

protected:
    void onCreated() override;
    void commitProperties() override;

private:
    struct Names {
        std::string control;
        std::string accessible;
    };

    const Names& names() const { return _selected ? _toggledNames : _defaultNames; }
    void showSelection();
    void layOut();
    void onClick();

    const Names _defaultNames;
    const Names _toggledNames;
    const std::shared_ptr<runtime::Shape> _box = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Sprite> _tick;
    const std::shared_ptr<runtime::Shape> _outline = runtime::make<runtime::Shape>();
    const std::shared_ptr<TextEngineTextField> _label;
    runtime::Colour _highlightColour = UXConstants::COLOUR_RED;
    /// Empty unless a press from the keyboard is in progress.
    std::string_view _lastAction;
    bool _selected = false;
};

} // namespace player
