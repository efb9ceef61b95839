#pragma once

#include "runtime/base/Timeout.h"
#include "runtime/media/Transport.h"
#include "runtime/media/rtmp/RtmpAddress.h"
#include "runtime/media/rtmp/RtmpLink.h"

#include <map>

namespace runtime {

class RtmpChannel;

/// One RTMP connection above its link: the connect, calls in both directions, pings and acknowledgements. What is
/// addressed to a stream goes to its `RtmpChannel`. It knows no socket, so a scripted link can drive it.
class RtmpSession final : public ITransport {
public:
    RtmpSession(RtmpAddress address, List arguments, std::weak_ptr<ITransportHost> host,
        RtmpLink::Dialler dial = RtmpLink::dial);

    void call(std::string_view method, const List& arguments, Callback<const Value&> onResult) override;
    std::shared_ptr<IStreamSource> createSource(std::weak_ptr<IStreamHost> host) override;
    void destroy() override;

    /// Null once the session is over.
    RtmpLink* link() const { return _link.get(); }
    void send(RtmpMessage message);
    /// Gives up on the server, as if it had gone. The host is told on a later turn.
    void hangUp();

    /// Gives the channel a stream of the server's, once connected.
    void open(const std::shared_ptr<RtmpChannel>& channel);
    void close(std::uint32_t streamId);
    /// Finds out whether the server can keep a second stream on this connection.
    void probeForSecondStream(Callback<bool> onAnswer);
    /// Another connection to the same application, of which the host hears nothing.
    std::shared_ptr<RtmpSession> createSibling() const;
    /// Goes on over the sibling's connection, with its streams, and hangs up on its own, which the server would
    /// otherwise close in its own time and so end a session that plays on.
    void takeOver(RtmpSession& sibling);

private:
    /// Takes the result, or else the server's account of the error.
    using AnswerHandler = std::function<void(bool succeeded, const Value& answer)>;

    void onCreated() override;
    void request(std::string_view method, const Value& commandObject, const List& arguments, AnswerHandler onAnswer);
    void createStream(std::function<void(std::uint32_t streamId)> onCreated);
    void assignStream(const std::weak_ptr<RtmpChannel>& channel);

    void onMessage(const RtmpMessage& message);
    void handle(const RtmpMessage& message);
    void handleAggregate(const RtmpMessage& aggregate);
    void handleControl(const RtmpMessage& message);
    void handleCommand(std::uint32_t streamId, const List& values);
    void handleServerCall(std::string_view method, double transaction, const List& arguments);
    void onConnectAnswer(bool succeeded, const Value& info);
    void acknowledge();
    void onLinkClosed();
    void end(const Value& info);
    std::shared_ptr<RtmpChannel> channelOf(std::uint32_t streamId) const;
    /// The channel that media and data on that id are for.
    std::shared_ptr<RtmpChannel> receiverOf(std::uint32_t streamId) const;

    RtmpAddress _address;
    List _arguments;
    std::weak_ptr<ITransportHost> _host;
    RtmpLink::Dialler _dial;
    std::unique_ptr<RtmpLink> _link;
    bool _isConnected = false;
    Timeout _givingUp;

    std::uint32_t _lastTransaction = 0;
    std::map<std::uint32_t, AnswerHandler> _awaitedAnswers;
    std::map<std::uint32_t, std::weak_ptr<RtmpChannel>> _channels;
    /// Opened before the connect was answered.
    std::vector<std::weak_ptr<RtmpChannel>> _earlyChannels;

    std::uint32_t _acknowledgementWindow = 0;
    std::uint32_t _bytesAcknowledged = 0;
};

} // namespace runtime
