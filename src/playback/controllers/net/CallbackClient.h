#pragma once

#include "runtime/media/MediaClient.h"

namespace playback {

/// Answers what a streaming server calls on its connection.
class CallbackClient final : public runtime::EventDispatcher, public runtime::IMediaClient {
public:
    /// With the flag, each answer to an FC subscription is sent as `NetConnectionEvent::FC_SUBSCRIBE_EVENT`.
    explicit CallbackClient(bool dispatchFCEvent = false);

    runtime::Value invoke(std::string_view name, const runtime::List& arguments) override;

private:
    bool _dispatchFCEvent;
};

} // namespace playback
