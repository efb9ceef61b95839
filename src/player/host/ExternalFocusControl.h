#pragma once

#include "runtime/base/Object.h"

#include <string_view>

namespace player {

/// Hands the keyboard focus back and forth between the host and the player. Make it after the host
/// interface, or the page never learns of its two functions.
class ExternalFocusControl : public runtime::Object {
public:
    /// Plain events on the bus: the focus enters at either end, or leaves backwards.
    static constexpr std::string_view FOCUS_ON_FIRST = "ExternalFocusControl.focusOnFirst";
    static constexpr std::string_view FOCUS_ON_LAST = "ExternalFocusControl.focusOnLast";
    static constexpr std::string_view FOCUS_BEFORE_FLASH = "ExternalFocusControl.focusBeforeFlash";

    void destroy();

    /// The focus leaves the player forwards, or backwards.
    void focusAfterFlash();
    void focusBeforeFlash();
    /// Asks the host to give the player the focus.
    void focusOnFlash();

    void handleFocusOnFirst();
    void handleFocusOnLast();

protected:
    void onCreated() override;
};

} // namespace player
