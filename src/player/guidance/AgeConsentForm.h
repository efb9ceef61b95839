#pragma once

#include "player/guidance/Form.h"

namespace player {

class TickBox;

/// Shows the programme's warning, and asks the viewer to confirm their age. A tick outlasts `reset`.
class AgeConsentForm final : public Form {
public:
    AgeConsentForm();

    void setWarning(std::string_view warning);
    bool over16ticked() const;

    /// Its controls stand in the focus ring while it shows.
    void setVisible(bool visible) override;
    void setShowError(bool show) override;
    void setHighlightColour(runtime::Colour colour) override;
    void onDPIchange() override;

protected:
    void initDisplayObjects() override;
    int layOutContent(int y) override;
    void layOutButtons(int y) override;

private:
    void onShown();
    void onHidden();

    const std::shared_ptr<runtime::Sprite> _gIcon;
    const std::shared_ptr<TextEngineTextField> _warningTextField;
    const std::shared_ptr<TickBox> _tickBox;
    const std::shared_ptr<VantorTextButton> _continueButton;
};

} // namespace player
