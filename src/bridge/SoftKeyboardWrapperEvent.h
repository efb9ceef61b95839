#pragma once

#include "runtime/base/Event.h"
#include "runtime/base/Value.h"

namespace bridge {

/// The soft keyboard came or went. Across the bridge the two types travel as call names.
class SoftKeyboardWrapperEvent final : public runtime::Event {
public:
    static constexpr std::string_view ACTIVATE = "SoftKeyboardWrapperEvent.ACTIVATE";
    static constexpr std::string_view DEACTIVATE = "SoftKeyboardWrapperEvent.DEACTIVATE";

    explicit SoftKeyboardWrapperEvent(std::string_view type, runtime::Value softKeyboardDimensions = nullptr);

    /// {x, y, width, height}, as the call carries it.
    const runtime::Value softKeyboardDimensions;
};

} // namespace bridge
