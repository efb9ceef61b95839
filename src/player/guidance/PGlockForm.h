#pragma once

#include "player/guidance/Form.h"

namespace player {

class LinkTextButton;

/// Asks whether to turn the lock on, and may offer to play without it.
class PGlockForm final : public Form {
public:
    PGlockForm();

    /// The explanation follows at the next layout.
    void setShowPlayButton(bool show);

    /// Its controls stand in the focus ring while it shows. Each call with true speaks the form anew.
    void setVisible(bool visible) override;
    void setHighlightColour(runtime::Colour colour) override;
    void onDPIchange() override;

protected:
    void initDisplayObjects() override;
    int layOutContent(int y) override;
    void layOutButtons(int y) override;

private:
    std::string explanation() const;
    void updateFocusRing();
    void announce();

    const std::shared_ptr<TextEngineTextField> _subtitle;
    const std::shared_ptr<TextEngineTextField> _info;
    const std::shared_ptr<LinkTextButton> _infoLink;
    const std::shared_ptr<VantorTextButton> _turnOnButton;
    const std::shared_ptr<VantorTextButton> _playButton;
    const std::shared_ptr<runtime::Shape> _keyLine2 = runtime::make<runtime::Shape>();
    bool _showPlayButton = true;
};

} // namespace player
