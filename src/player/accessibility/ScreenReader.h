#pragma once

#include "runtime/display/Accessibility.h"

namespace player {

/// The player's view of the platform's screen reader.
class ScreenReader final : public runtime::Object {
public:
    /// Asked afresh each time, since a reader can start and stop at any moment.
    bool active() const { return platform().active(); }

    void sendEvent(runtime::DisplayObject& source, std::uint32_t childId, std::uint32_t eventType)
    {
        platform().sendEvent(source, childId, eventType);
    }
    /// Has the reader look at the whole display tree again.
    void updateProperties() { platform().updateProperties(); }

    /// It holds nothing.
    void destroy() {}

private:
    static runtime::Accessibility& platform() { return runtime::Accessibility::current(); }
};

} // namespace player
