#pragma once

#include "runtime/base/Event.h"

namespace playback {

class StatsEvent final : public runtime::Event {
public:
    /// The data is the URL of the pixel whose request has just started.
    static constexpr std::string_view REPORT_SENT = "onReportSent";
    /// The first of a run of failures. The data is the number of requests that have completed.
    static constexpr std::string_view IO_ERROR = "StatsEvent_IO_ERROR";

    explicit StatsEvent(std::string_view type, std::string data = "")
        : Event(type)
        , _data(std::move(data))
    {
    }

    const std::string& data() const { return _data; }

private:
    std::string _data;
};

} // namespace playback
