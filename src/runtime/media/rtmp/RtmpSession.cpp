#include "runtime/media/rtmp/RtmpSession.h"

#include "runtime/base/ByteReader.h"
#include "runtime/base/Log.h"
#include "runtime/media/StatusEvent.h"
#include "runtime/media/rtmp/RtmpChannel.h"
#include "runtime/media/rtmp/RtmpSource.h"

#include <algorithm>

namespace runtime {

namespace {

using Type = RtmpMessage::Type;

/// Longer than any caller's own patience, which should decide first.
constexpr auto CONNECT_TIMEOUT = 30s;
constexpr std::string_view REFUSALS[]{
    status::CONNECT_FAILED, status::CONNECT_REJECTED, status::CONNECT_INVALID_APP, status::CONNECT_APP_SHUTDOWN};

constexpr int MP3_AND_AAC = 0x0004 | 0x0400;
constexpr int H264 = 0x0080;
constexpr int SEEKS_TO_THE_FRAME = 1;
constexpr int AMF0 = 0;

Value connectRequest(const RtmpAddress& address)
{
    return Value::record(
        {{"app", address.application}, {"tcUrl", address.url}, {"fpad", false}, {"audioCodecs", MP3_AND_AAC},
            {"videoCodecs", H264}, {"videoFunction", SEEKS_TO_THE_FRAME}, {"objectEncoding", AMF0}});
}

bool isRefusal(const Value& info)
{
    return std::ranges::count(REFUSALS, info["code"].as<std::string>()) > 0;
}

} // namespace

RtmpSession::RtmpSession(
    RtmpAddress address, List arguments, std::weak_ptr<ITransportHost> host, RtmpLink::Dialler dial)
    : _address(std::move(address))
    , _arguments(std::move(arguments))
    , _host(std::move(host))
    , _dial(std::move(dial))
{
}

void RtmpSession::onCreated()
{
    _link = _dial(_address, {{this, &RtmpSession::onMessage}, {this, &RtmpSession::onLinkClosed}});
    _givingUp.start(CONNECT_TIMEOUT, {this, &RtmpSession::onLinkClosed});
    request("connect", connectRequest(_address), _arguments, std::bind_front(&RtmpSession::onConnectAnswer, this));
}

void RtmpSession::call(std::string_view method, const List& arguments, Callback<const Value&> onResult)
{
    const auto onAnswer = [this, onResult](bool succeeded, const Value& answer) {
        if (succeeded)
            onResult(answer);
        else if (const auto host = _host.lock())
            host->onServerStatus(answer["code"].isText() ? answer : statusInfo(status::CALL_FAILED));
    };
    request(method, nullptr, arguments, onResult ? AnswerHandler(onAnswer) : nullptr);
}

std::shared_ptr<IStreamSource> RtmpSession::createSource(std::weak_ptr<IStreamHost> host)
{
    return make<RtmpSource>(shared(this), std::move(host));
}

void RtmpSession::destroy()
{
    _host.reset();
    _link.reset();
    _givingUp.cancel();
    _awaitedAnswers.clear();
    _channels.clear();
    _earlyChannels.clear();
}

void RtmpSession::send(RtmpMessage message)
{
    if (_link)
        _link->send(std::move(message));
}

void RtmpSession::hangUp()
{
    if (std::exchange(_link, nullptr))
        _givingUp.start(0ms, {this, &RtmpSession::onLinkClosed});
}

void RtmpSession::open(const std::shared_ptr<RtmpChannel>& channel)
{
    if (_isConnected)
        assignStream(channel);
    else
        _earlyChannels.push_back(channel);
}

void RtmpSession::close(std::uint32_t streamId)
{
    _channels.erase(streamId);
    request("deleteStream", nullptr, {streamId}, nullptr);
}

void RtmpSession::probeForSecondStream(Callback<bool> onAnswer)
{
    createStream([this, onAnswer](std::uint32_t streamId) {
        const bool isNew = streamId != 0 && !_channels.contains(streamId);
        if (isNew)
            close(streamId);
        onAnswer(isNew);
    });
}

std::shared_ptr<RtmpSession> RtmpSession::createSibling() const
{
    return make<RtmpSession>(_address, _arguments, std::weak_ptr<ITransportHost>(), _dial);
}

void RtmpSession::takeOver(RtmpSession& sibling)
{
    _link = std::exchange(sibling._link, nullptr);
    if (_link)
        _link->setListener({{this, &RtmpSession::onMessage}, {this, &RtmpSession::onLinkClosed}});
    _lastTransaction = sibling._lastTransaction;
    _awaitedAnswers = std::exchange(sibling._awaitedAnswers, {});
    _acknowledgementWindow = sibling._acknowledgementWindow;
    _bytesAcknowledged = sibling._bytesAcknowledged;
    _channels = std::exchange(sibling._channels, {});
    // The sibling may go with the last of its channels.
    for (const auto& [streamId, weakChannel] : _channels)
        if (const auto channel = weakChannel.lock())
            channel->_session = shared(this);
}

void RtmpSession::request(
    std::string_view method, const Value& commandObject, const List& arguments, AnswerHandler onAnswer)
{
    List values{method, onAnswer ? ++_lastTransaction : 0, commandObject};
    values.insert(values.end(), arguments.begin(), arguments.end());
    send(RtmpMessage::command(0, values));
    if (onAnswer)
        _awaitedAnswers[_lastTransaction] = std::move(onAnswer);
}

/// 0 stands for a refusal.
void RtmpSession::createStream(std::function<void(std::uint32_t streamId)> onCreated)
{
    request("createStream", nullptr, {}, [onCreated = std::move(onCreated)](bool succeeded, const Value& answer) {
        onCreated(succeeded ? answer.as<std::uint32_t>() : 0);
    });
}

void RtmpSession::assignStream(const std::weak_ptr<RtmpChannel>& weakChannel)
{
    createStream([this, weakChannel](std::uint32_t streamId) {
        const auto channel = weakChannel.lock();
        if (!channel)
            return;
        if (streamId == 0)
            return channel->onStatus(statusInfo(status::PLAY_FAILED));
        _channels[streamId] = channel;
        channel->onOpened(streamId);
    });
}

void RtmpSession::onMessage(const RtmpMessage& message)
{
    try {
        acknowledge();
        handle(message);
    } catch (const MalformedData& error) {
        trace(std::string("RTMP session: ") + error.what());
        hangUp();
    }
}

void RtmpSession::handle(const RtmpMessage& message)
{
    switch (message.type) {
    case Type::AcknowledgementWindow:
        _acknowledgementWindow = ByteReader(message.body).u32();
        break;
    case Type::UserControl:
        handleControl(message);
        break;
    case Type::Command:
    case Type::ExtendedCommand:
        handleCommand(message.streamId, message.values());
        break;
    case Type::Aggregate:
        handleAggregate(message);
        break;
    default:
        if (const auto channel = receiverOf(message.streamId))
            channel->onMessage(message);
    }
}

/// FLV tags in a row, whose time stamps count only relative to the first.
void RtmpSession::handleAggregate(const RtmpMessage& aggregate)
{
    std::optional<std::uint32_t> shiftMs;
    for (ByteReader reader(aggregate.body); !reader.atEnd();) {
        const auto type = static_cast<Type>(reader.u8());
        const auto size = reader.u24();
        auto timeMs = reader.u24();
        timeMs |= std::uint32_t{reader.u8()} << 24;
        reader.skip(3); // A stream id, which the aggregate's overrides.
        const auto body = reader.bytes(size);
        reader.skip(4); // The size again.

        shiftMs = shiftMs.value_or(aggregate.timeMs - timeMs);
        if (const auto channel = receiverOf(aggregate.streamId))
            channel->onMessage({type, aggregate.streamId, timeMs + *shiftMs, std::string(body)});
    }
}

void RtmpSession::handleControl(const RtmpMessage& message)
{
    ByteReader reader(message.body);
    switch (const auto event = static_cast<RtmpMessage::Control>(reader.u16())) {
    case RtmpMessage::PING:
        send(RtmpMessage::control(RtmpMessage::PONG, {reader.u32()}));
        break;
    case RtmpMessage::STREAM_END:
    case RtmpMessage::STREAM_IS_RECORDED:
        if (const auto channel = channelOf(reader.u32()))
            channel->onControl(event);
        break;
    default:
        break;
    }
}

void RtmpSession::handleCommand(std::uint32_t streamId, const List& values)
{
    if (values.empty())
        throw MalformedData("a command has no name");
    const auto name = values[0].as<std::string>();
    const double transaction = values.size() > 1 ? values[1].toNumber() : 0;
    const List arguments(values.begin() + std::min<std::ptrdiff_t>(std::ssize(values), 3), values.end());
    const auto first = arguments.empty() ? Value() : arguments[0];

    if (name == "_result" || name == "_error") {
        if (const auto awaited = _awaitedAnswers.extract(toUint32(transaction)))
            awaited.mapped()(name == "_result", first);
    } else if (name != "onStatus") {
        handleServerCall(name, transaction, arguments);
    } else if (const auto channel = channelOf(streamId)) {
        channel->onStatus(first);
    } else if (streamId == 0 && (isRefusal(first) || first["code"] == status::CONNECT_CLOSED)) {
        // However the server puts it, a connect has one failure and a connection one end.
        if (_isConnected)
            onLinkClosed();
        else
            onConnectAnswer(false, first);
    } else if (const auto host = _host.lock(); host && streamId == 0 && _isConnected) {
        host->onServerStatus(first);
    }
}

void RtmpSession::handleServerCall(std::string_view method, double transaction, const List& arguments)
{
    const auto host = _host.lock();
    const auto result = host ? host->onServerCall(method, arguments) : Value();
    if (transaction > 0)
        send(RtmpMessage::command(0, {"_result", transaction, nullptr, result}));
}

void RtmpSession::onConnectAnswer(bool succeeded, const Value& info)
{
    if (isRefusal(info))
        return end(info);
    if (!succeeded)
        return end(statusInfo(status::CONNECT_FAILED));

    _isConnected = true;
    _givingUp.cancel();
    for (const auto& channel : std::exchange(_earlyChannels, {}))
        assignStream(channel);
    if (const auto host = _host.lock())
        host->onConnected();
}

void RtmpSession::acknowledge()
{
    // At half the window, so that the server never has to wait for it.
    const auto bytesRead = _link->bytesRead();
    if (_acknowledgementWindow > 0 && bytesRead - _bytesAcknowledged > _acknowledgementWindow / 2) {
        _bytesAcknowledged = bytesRead;
        send(RtmpMessage::number(Type::Acknowledgement, bytesRead));
    }
}

void RtmpSession::onLinkClosed()
{
    end(statusInfo(_isConnected ? status::CONNECT_CLOSED : status::CONNECT_FAILED));
}

void RtmpSession::end(const Value& info)
{
    const auto host = _host.lock();
    destroy();
    if (host)
        host->onDisconnected(info);
}

std::shared_ptr<RtmpChannel> RtmpSession::channelOf(std::uint32_t streamId) const
{
    const auto found = _channels.find(streamId);
    return found == _channels.end() ? nullptr : found->second.lock();
}

std::shared_ptr<RtmpChannel> RtmpSession::receiverOf(std::uint32_t streamId) const
{
    // Some servers send the media of the stream that they play on the connection's own id, which is unambiguous only
    // while one stream plays.
    if (streamId == 0 && _channels.size() == 1)
        return _channels.begin()->second.lock();
    return channelOf(streamId);
}

} // namespace runtime
