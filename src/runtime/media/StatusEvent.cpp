#include "runtime/media/StatusEvent.h"

#include <algorithm>
#include <array>

namespace runtime {

namespace {

constexpr std::array FAILURES = {status::CONNECT_FAILED, status::CONNECT_REJECTED, status::CONNECT_INVALID_APP,
    status::CALL_FAILED, status::PLAY_FAILED, status::PLAY_STREAM_NOT_FOUND, status::SEEK_FAILED,
    status::SEEK_INVALID_TIME};

} // namespace

StatusEvent::StatusEvent(Value info)
    : Event(STATUS)
    , _info(std::move(info))
{
}

StatusEvent StatusEvent::withCode(std::string_view code)
{
    return StatusEvent(statusInfo(code));
}

AsyncErrorEvent::AsyncErrorEvent(std::string text)
    : ErrorEvent(ASYNC_ERROR, std::move(text))
{
}

Value statusInfo(std::string_view code)
{
    const bool failure = std::ranges::find(FAILURES, code) != FAILURES.end();
    return Value::record({{"code", code}, {"level", failure ? "error" : "status"}});
}

} // namespace runtime
