#pragma once

#include "runtime/base/CallbackList.h"
#include "runtime/media/MediaClient.h"

#include <map>

namespace playback {

/// A stream's client that hands each data callback to the handlers registered for its name.
class ClientProxy final : public runtime::IMediaClient {
public:
    using Handler = runtime::Callback<const runtime::List&>;

    /// Its handlers get every callback, after the named ones, with the callback's name before the arguments.
    static constexpr std::string_view ALL = "all";

    /// Adding again changes nothing.
    void addHandler(std::string_view name, Handler handler);
    /// False when it was not there.
    bool removeHandler(std::string_view name, const Handler& handler);

    runtime::Value invoke(std::string_view name, const runtime::List& arguments) override;

private:
    void run(std::string_view name, const runtime::List& arguments) const;

    std::map<std::string, runtime::CallbackList<const runtime::List&>, std::less<>> _handlers;
};

} // namespace playback
