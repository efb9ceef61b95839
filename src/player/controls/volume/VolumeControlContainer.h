#pragma once

#include "player/kit/AccessibleImplementations.h"
#include "player/kit/ReactiveAccessibleSprite.h"
#include "runtime/base/Timeout.h"

namespace player {

class ToggleIconButton;
class VolumeSlider;

/// The mute button, and a slider that comes out to its right under the pointer or the focus. It only asks,
/// with a `VolumeEvent`: what it shows as chosen is what `updateVolume` last brought back.
class VolumeControlContainer final : public ReactiveAccessibleSprite, public IAccessibleRange {
public:
    /// The number of steps.
    static constexpr int MAX_VOLUME = 11;

    /// The owner sizes the button.
    VolumeControlContainer(std::shared_ptr<ToggleIconButton> muteButton, double height);

    /// The button's: the open slider reaches beyond it.
    double width() const override;
    const std::shared_ptr<ToggleIconButton>& muteButton() const { return _muteButton; }
    /// Whether a tooltip may show over the button. None ever shows over the slider.
    void setAllowToolTip(bool allow);

    /// The level is from 0 to 1.
    void updateVolume(double level, bool isMuted);

    void focusIn() override;
    void focusOut() override;
    void focusActivated() override;
    void destroy() override;

    /// In steps.
    runtime::AccessibleRange accessibleRange() const override;

    /// A run of key presses is reported once, this long after its last step.
    runtime::Milliseconds trackDelay = 2s;

protected:
    void onCreated() override;
    void addEventListeners() override;
    void removeEventListeners() override;
    void commitProperties() override;

private:
    void layOutSlider();
    void openSlider();
    void closeSlider();
    void slideTo(double x);
    void onRollOver();
    void onRollOut();
    void onMuteButtonOver();
    void onMuteButtonOut() { setEnableToolTip(false); }
    void onClick(const runtime::Event& click);
    void onKeyDown(const runtime::KeyEvent& key);
    void toggleMute();
    void requestStep(int step);
    void sayStep(int step);
    void reportStep(std::string_view action, int step) const;
    void reportKeySteps() const;
    void nameForScreenReader();

    const std::shared_ptr<ToggleIconButton> _muteButton;
    const std::shared_ptr<VolumeSlider> _slider;
    const std::shared_ptr<runtime::Sprite> _sliderMask = runtime::make<runtime::Sprite>();
    core::EventHandler _muteButtonListeners;
    runtime::Timeout _keyReport;
    bool _allowToolTip = true;
    /// The pointer is over the control.
    bool _focused = false;
    /// Since the slider last closed.
    bool _volumeClicked = false;
};

} // namespace player
