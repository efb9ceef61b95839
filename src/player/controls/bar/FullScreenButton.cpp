/*
 * Uses the inherited toggle to swap between an enter and an exit look, and has a hint on leaving
 * full screen spoken when the button becomes selected.
 */
#include "player/controls/bar/FullScreenButton.h"

#include "player/kit/AccessibilityEvents.h"
#include "player/kit/Control.h"
#include "player/kit/IconsUtil.h"
#include "player/texts/Copy.h"

namespace player {

FullScreenButton::FullScreenButton()
    : VantorToggleIconButton(Control::ENTER_FULL_SCREEN, IconsUtil::TO_FULL_SCREEN(), Copy::toolTipEnterFullScreen(),
          Control::EXIT_FULL_SCREEN, IconsUtil::FROM_FULL_SCREEN(), Copy::toolTipExitFullScreen())
{
}

void FullScreenButton::commitProperties()
{
    // Tested ahead of the base class's commit, while the flag still marks the change; deselecting
    // says nothing.
    if (_changedSelected && selected()) {
        dispatchEvent(ScreenReaderAlertEvent(ScreenReaderAlertEvent::SAY_ALERT,
            Copy::audioToolTipEscapeFullScreen() + " " + Copy::audioFullScreenControlInformation()));
    }
    VantorToggleIconButton::commitProperties();
}

} // namespace player
