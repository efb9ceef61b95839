#pragma once

#include "player/kit/HighlightableSprite.h"

#include <vector>

namespace runtime {
class TextField;
}

namespace player {

/// One step of the volume slider. The selected one is white, and stands out above the row.
class VolumeBar final : public HighlightableSprite {
public:
    VolumeBar(int index, double highlightColour);

    /// Its step, from 1.
    int index() const { return _index; }
    bool selected() const { return _selected; }
    void setSelected(bool selected) { changeProperty(_selected, selected, _changedSelected); }

protected:
    void commitProperties() override;

private:
    void draw();

    const int _index;
    bool _selected = false;
    bool _changedSelected = false;
};

/// A row of bars and the number of a step. It shows the step that is pointed at, and goes back to the
/// chosen one when the pointer leaves. It announces nothing: its owner reads `volume`.
class VolumeSlider final : public HighlightableSprite {
public:
    explicit VolumeSlider(int maxVolume);

    /// Follows from the number of steps and the DPI multiplier.
    double width() const override;

    /// The step that shows; 0 for none.
    int volume() const { return _focusIndex + 1; }
    /// Chooses and shows the nearest step. A value outside 0 to `maxVolume` changes nothing.
    void setVolume(double step);
    /// Both move the step that shows, and not the chosen one. False at the ends; the lower one is step 1.
    bool incrementVolume();
    bool decrementVolume();

    void destroy() override;

protected:
    void onCreated() override;
    void commitProperties() override;

private:
    void pointAt(int index);
    void onBarRollOver(const runtime::Event& roll);
    void onRollOut() { pointAt(_selectedIndex); }
    void layOut();
    void showStep();

    const int _maxVolume;
    std::vector<std::shared_ptr<VolumeBar>> _bars;
    const std::shared_ptr<runtime::TextField> _volumeLabel;
    double _labelCentre = 0;
    int _selectedIndex = 7;
    int _focusIndex = 0;
    /// False until a step is first given or pointed at.
    bool _showsStep = false;
    bool _changedStep = false;
};

} // namespace player
