#pragma once

#include "player/controls/markers/MarkerDisplay.h"

namespace runtime {
class TextField;
}

namespace player {

/// A labelled segment of the chapter strip. It shades what has not been played yet, and greys what
/// cannot be sought yet.
class ChapterMarker final : public MarkerDisplay {
public:
    static int HEIGHT() { return scaled(34); }
    static int PADDING() { return scaled(4); }

    /// The colours are those of the background and the label while the chapter is selected.
    ChapterMarker(
        std::shared_ptr<const Marker> marker, runtime::Colour selectedColour, runtime::Colour selectedForeColour);

    void setSelected(bool selected) override;
    /// The part that has been played; NaN unless the chapter is selected.
    double selectedWidth() const { return _selectedWidth; }
    void setSelectedWidth(double width) { changeWidth(_selectedWidth, width); }
    /// The whole width while it is not set.
    double seekableWidth() const;
    void setSeekableWidth(double width) { changeWidth(_seekableWidth, width); }

    /// Only when the tip would say more than the label.
    bool canShowTip() const override;

protected:
    void onCreated() override;
    void applySize() override { setHeight(HEIGHT()); }
    void draw() override;
    double tipX() const override { return x() + width() / 2; }

private:
    void changeWidth(double& field, double width);
    void drawParts();
    void drawLabel();

    const runtime::Colour _selectedColour;
    const runtime::Colour _selectedForeColour;
    std::shared_ptr<runtime::Shape> _background;
    std::shared_ptr<runtime::Shape> _unplayed;
    std::shared_ptr<runtime::Shape> _unseekable;
    std::shared_ptr<runtime::TextField> _label;
    double _selectedWidth = runtime::NaN;
    double _seekableWidth = runtime::NaN;
};

} // namespace player
