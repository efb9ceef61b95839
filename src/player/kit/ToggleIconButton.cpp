/*
 * Picks the id and icon that match the `selected` state, and passes the id and screen-reader name
 * on to the base class when its properties are committed.
 */
#include "player/kit/ToggleIconButton.h"

namespace player {

using runtime::DisplayObject;

ToggleIconButton::ToggleIconButton(std::string_view defaultName, std::shared_ptr<DisplayObject> defaultIcon,
    std::string_view defaultAccessibleName, std::string_view toggledName, std::shared_ptr<DisplayObject> toggledIcon,
    std::string_view toggledAccessibleName)
    : IconButton(defaultName, std::move(defaultIcon), defaultAccessibleName, toggledAccessibleName)
    , _defaultName(defaultName)
    , _toggledName(toggledName)
    , _toggledIcon(std::move(toggledIcon))
{
}

std::shared_ptr<DisplayObject> ToggleIconButton::icon() const
{
    // A missing toggled icon falls through to the base icon, even while selected.
    return selected() && _toggledIcon ? _toggledIcon : IconButton::icon();
}

void ToggleIconButton::commitProperties()
{
    // The flags are read ahead of the base commit, so that the base class already has the present
    // state's names when it does its own work.
    if (_changedHighlightColour || _changedSelected) {
        setName(name());
        setAccessibleProperties(accessibleName());
    }
    IconButton::commitProperties();
}

} // namespace player
