#pragma once

#include "runtime/base/Event.h"

namespace bridge {

/// The request to stop and exit, raised on the stage. A listener that stops it keeps the app open.
class NativeKeyEvent final : public runtime::Event {
public:
    static constexpr std::string_view BACK_OR_EXIT = "NativeKeyEvent.BACK_OR_EXIT";

    explicit NativeKeyEvent(std::string_view type = BACK_OR_EXIT);
};

} // namespace bridge
