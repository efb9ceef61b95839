#pragma once

#include "player/controls/seekbar/SeekBar.h"
#include "player/kit/AccessibleImplementations.h"
#include "runtime/base/Timeout.h"

namespace player {

/// The seek bar with its arrow keys, its voice and its fades. It starts hidden. Presses in quick
/// succession add up to one seek.
class AccessibleSeekbar final : public SeekBar, public IAccessibleRange {
public:
    /// The step of an arrow key, as a fraction of the bar.
    static constexpr double PROGRESS_INCREMENT = 0.01;
    static constexpr std::uint32_t TAB_INDEX_SEEK_BAR = 10;

    /// Joins and leaves the tab ring.
    void enableAccessibility();
    void disableAccessibility();

    void focusIn() override;
    void focusOut() override;
    void destroy() override;

    /// The played time within the bar's ends.
    runtime::AccessibleRange accessibleRange() const override { return {min(), max(), value()}; }

protected:
    void onCreated() override;
    void show() override;
    void hide() override;

    double pointerX() const override;
    void onMouseMove() override;
    void onMouseDown() override;

private:
    static constexpr auto MULTI_TAP_TIME = 200ms;

    void onFadedOut() { SeekBar::hide(); }
    void onKeyDown(const runtime::KeyEvent& key);
    void onKeyUp(const runtime::KeyEvent& key);
    void commitSteps();
    std::string screenReaderString() const;

    core::EventHandler _keyListeners;
    runtime::Timeout _multiTapTimer;
    /// Where the keys have taken the thumb, which may be beyond an end. NaN while the pointer leads.
    double _keyX = runtime::NaN;
    bool _accessibilityEnabled = false;
};

} // namespace player
