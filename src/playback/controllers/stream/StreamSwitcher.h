#pragma once

#include <memory>
#include <optional>
#include <string>

namespace runtime {
struct PlayOptions;
}

namespace playback {

class DorvakNetStream;
class INetConnection;
struct SupplierConnection;

/// Changes what a playing stream plays: to another bitrate, after an FC subscription where the network wants one, or to
/// another connection. It sends no events; its controller tells it what the server said.
class StreamSwitcher {
public:
    static constexpr unsigned FC_SUBSCRIBE_ATTEMPT_THRESHOLD = 3;

    void attach(
        std::shared_ptr<INetConnection> connection, std::shared_ptr<DorvakNetStream> stream, std::string streamName);
    void detach();
    /// Whether a switch subscribes to the new name first, and unsubscribes from the old one afterwards.
    void setSubscribes(bool subscribes) { _subscribes = subscribes; }
    bool subscribes() const { return _subscribes; }

    /// False when there is nothing to switch to. Without subscriptions, only one switch is asked of the server at a
    /// time.
    [[nodiscard]] bool request(std::shared_ptr<runtime::PlayOptions> options);
    /// Starts another programme on the attached stream.
    void moveTo(const SupplierConnection& connection, double offsetS);

    void onSubscribed();
    /// Subscribes to that name after a refusal. False once the attempts are used up.
    [[nodiscard]] bool retrySubscription(std::string_view identifier);
    /// False when no switch was ever asked for.
    [[nodiscard]] bool complete();

    bool isSwitching() const { return _isSwitching; }
    void setSwitching(bool switching) { _isSwitching = switching; }

private:
    void issue();

    std::shared_ptr<INetConnection> _connection;
    std::shared_ptr<DorvakNetStream> _stream;
    std::optional<std::string> _currentStreamName;
    std::shared_ptr<runtime::PlayOptions> _options;
    unsigned _attemptCount = 0;
    bool _subscribes = false;
    bool _isSwitching = false;
};

} // namespace playback
