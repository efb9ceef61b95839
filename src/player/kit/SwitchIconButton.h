#pragma once

#include "player/kit/ToggleIconButton.h"

namespace player {

/// A toggle with one icon, which stays white. A bar along the bottom edge shows that it is selected.
class SwitchIconButton : public ToggleIconButton {
public:
    /// Of the bar, so that it stands out against the highlight.
    static constexpr double SELECTED_HIGHLIGHT_ALPHA = 0.4;

    SwitchIconButton(std::string_view defaultName, std::shared_ptr<runtime::DisplayObject> defaultIcon,
        std::string_view defaultAccessibleName, std::string_view toggledName, std::string_view toggledAccessibleName,
        bool needsWrapper = false);

    /// Whether the holes in the icon show black, and not the highlight.
    bool needsWrapper() const { return _needsWrapper; }
    void setNeedsWrapper(bool needsWrapper) { changeProperty(_needsWrapper, needsWrapper, _changedIconObj); }

    void highlight() override;
    void unhighlight() override;

protected:
    void onCreated() override;
    void layoutIcon() override;
    runtime::Colour iconColour(bool /*highlighted*/) const override { return FORE_COLOUR; }

private:
    void layoutWrapper();
    void layoutIndicator();

    const std::shared_ptr<runtime::Shape> _selectedIndicatorBackground = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Shape> _selectedIndicator = runtime::make<runtime::Shape>();
    const std::shared_ptr<runtime::Shape> _iconWrapper = runtime::make<runtime::Shape>();
    bool _needsWrapper;
};

class VantorSwitchIconButton : public Reporting<SwitchIconButton> {
public:
    using Reporting::Reporting;
};

} // namespace player
