#pragma once

#include "player/kit/BaseButton.h"
#include "runtime/display/Shape.h"

namespace player {

class TextEngineTextField;

/// A label in the middle of a filled rectangle whose highlight fades in and out, even while it is
/// disabled. It takes its size from its owner.
class TextButton : public BaseButton {
public:
    TextButton(std::string_view controlName, std::string_view accessibleName, std::string_view label = {},
        runtime::Colour backgroundColour = UXConstants::COLOUR_BLACK);

    const std::string& label() const;
    void setLabel(std::string_view label);

    void highlight() override;
    void unhighlight() override;

protected:
    void onCreated() override;
    void commitProperties() override;
    /// Takes the highlight away, since no pointer leaves a button on a touch screen.
    void onMouseClick() override;

private:
    void layout();

    const std::string _accessibleName;
    const runtime::Colour _backgroundColour;
    const std::shared_ptr<runtime::Shape> _highlight = runtime::make<runtime::Shape>();
    const std::shared_ptr<TextEngineTextField> _label;
};

class VantorTextButton : public Reporting<TextButton> {
public:
    using Reporting::Reporting;
};

} // namespace player
