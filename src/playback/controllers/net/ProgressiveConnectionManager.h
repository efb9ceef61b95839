#pragma once

#include "core/EventHandler.h"
#include "playback/controllers/net/INetConnectionManager.h"

namespace runtime {
class StatusEvent;
}

namespace playback {

/// Opens the serverless connection over which a stream plays HTTP files. It reports no attempt.
class ProgressiveConnectionManager final : public INetConnectionManager {
public:
    std::shared_ptr<runtime::MediaConnection> successfulConnection() const override { return _connection; }
    void call(std::string_view, ResultHandler, std::string_view) override {}
    void connect() override;
    void destroy() override;

private:
    void onStatus(const runtime::StatusEvent& event);
    void fail();

    std::shared_ptr<runtime::MediaConnection> _connection;
    core::EventHandler _connectionEvents;
};

} // namespace playback
