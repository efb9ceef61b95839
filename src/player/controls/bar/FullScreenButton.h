#pragma once

#include "player/kit/ToggleIconButton.h"

namespace player {

/// On entering full screen, it has the screen reader say how to get out again.
class FullScreenButton final : public VantorToggleIconButton {
public:
    FullScreenButton();

protected:
    void commitProperties() override;
};

} // namespace player
