#pragma once

#include "core/EventHandler.h"
#include "playback/controllers/net/INetConnection.h"

namespace playback {

class INetConnectionManager;

/// Connects by the race for an RTMP stream, and without a server for a progressive file.
class DorvakNetConnection final : public INetConnection {
public:
    bool connected() const override;
    std::shared_ptr<runtime::MediaConnection> netConnection() const override;

    void connect(const SupplierConnection& connection, bool authorise = false,
        bool doesRequireFCSubscribeAttempt = false, runtime::List arguments = {}) override;
    void close() override;
    void destroy() override;

    void doFCSubscribe(std::string_view identifier) override;
    void doFCUnSubscribe(std::string_view identifier) override;

private:
    std::shared_ptr<INetConnectionManager> _manager;
    core::EventHandler _managerEvents;
};

} // namespace playback
