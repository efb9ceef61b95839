#pragma once

#include "player/kit/IconButton.h"

namespace player {

/// An icon button with two states, each with its own control id, icon and screen-reader name. A press
/// does not change the state: the owner sets `selected` once it has acted. Without a toggled icon, the
/// default one serves both states.
class ToggleIconButton : public IconButton {
public:
    ToggleIconButton(std::string_view defaultName, std::shared_ptr<runtime::DisplayObject> defaultIcon,
        std::string_view defaultAccessibleName, std::string_view toggledName,
        std::shared_ptr<runtime::DisplayObject> toggledIcon, std::string_view toggledAccessibleName);

    /// Both follow `selected` at once. `setIcon` replaces the default icon.
    std::string name() const override { return selected() ? _toggledName : _defaultName; }
    std::shared_ptr<runtime::DisplayObject> icon() const override;

protected:
    void commitProperties() override;

private:
    const std::string _defaultName;
    const std::string _toggledName;
    const std::shared_ptr<runtime::DisplayObject> _toggledIcon;
};

class VantorToggleIconButton : public Reporting<ToggleIconButton> {
public:
    using Reporting::Reporting;
};

} // namespace player
