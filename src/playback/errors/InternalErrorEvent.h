#pragma once

#include "runtime/base/Event.h"

#include <cstdint>

namespace playback {

/// A failure or a warning inside the library. The base player turns it into a `QuelmError`.
class InternalErrorEvent final : public runtime::Event {
public:
    static constexpr std::string_view ERROR = "error";

    explicit InternalErrorEvent(std::int32_t code, std::string_view detail = "")
        : Event(ERROR)
        , _code(code)
        , _detail(detail)
    {
    }

    std::int32_t code() const { return _code; }
    const std::string& detail() const { return _detail; }

private:
    std::int32_t _code;
    std::string _detail;
};

} // namespace playback
