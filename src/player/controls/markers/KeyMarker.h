#pragma once

#include "player/controls/markers/MarkerDisplay.h"

namespace player {

/// A key moment: a small box, centred on its x, over a pointer to the seek bar.
class KeyMarker final : public MarkerDisplay {
public:
    static int HEIGHT() { return scaled(17); }
    static int WIDTH() { return scaled(15); }
    static int BOXSIZE() { return scaled(5); }
    static int PADDING() { return scaled(8); }

    using MarkerDisplay::MarkerDisplay;

protected:
    void onCreated() override;
    void applySize() override;
    void draw() override;
    bool showNeedle() const override { return true; }

private:
    void drawPointer();

    std::shared_ptr<runtime::Shape> _background;
    std::shared_ptr<runtime::Shape> _square;
    const std::shared_ptr<runtime::Shape> _pointer = runtime::make<runtime::Shape>();
};

} // namespace player
