/*
 * Carries a switch from request to completion. A request stores the options and either subscribes
 * to the new name or asks the stream directly; after a subscription, onSubscribed sends the stored
 * options. Completion makes the new name the current one. The controller has to attach a stream
 * first and pass on the server's answers.
 */
#include "playback/controllers/stream/StreamSwitcher.h"

#include "playback/controllers/net/DorvakNetStream.h"
#include "playback/controllers/net/INetConnection.h"
#include "playback/errors/Console.h"

namespace playback {

void StreamSwitcher::attach(
    std::shared_ptr<INetConnection> connection, std::shared_ptr<DorvakNetStream> stream, std::string streamName)
{
    _connection = std::move(connection);
    _stream = std::move(stream);
    _currentStreamName = std::move(streamName);
}

void StreamSwitcher::detach()
{
    _connection.reset();
    _stream.reset();
    _currentStreamName.reset();
    _isSwitching = false;
}

bool StreamSwitcher::request(std::shared_ptr<runtime::PlayOptions> options)
{
    if (!_stream || !options || options->streamName == _currentStreamName)
        return false;

    _options = std::move(options);
    if (_subscribes) {
        _attemptCount = 0;
        // A newer request subscribes even during a switch, and its options replace the stored
        // ones, so a later answer sends the newest.
        _connection->doFCSubscribe(_options->streamName.value_or(""));
    } else if (!_isSwitching) {
        issue();
    }
    _isSwitching = true;
    return true;
}

void StreamSwitcher::moveTo(const SupplierConnection& connection, double offsetS)
{
    _options = std::make_shared<runtime::PlayOptions>(runtime::PlayOptions{
        .streamName = _stream->streamNameOf(connection),
        .oldStreamName = _currentStreamName,
        .transition = runtime::PlayOptions::Transition::Reset,
        .start = offsetS,
    });
    // The current name stays as it was until complete takes the new one from the options.
    _stream->play2Connection(*_options);
}

void StreamSwitcher::onSubscribed()
{
    if (_isSwitching && _options)
        issue();
}

bool StreamSwitcher::retrySubscription(std::string_view identifier)
{
    // The count starts at 0 with each subscribing request, so three refusals are retried and the
    // fourth gives false.
    if (_attemptCount++ >= FC_SUBSCRIBE_ATTEMPT_THRESHOLD)
        return false;
    if (_connection)
        _connection->doFCSubscribe(identifier);
    return true;
}

bool StreamSwitcher::complete()
{
    _isSwitching = false;
    if (!_options)
        return false;
    // The old name is given up only now, when the switch is over.
    if (_subscribes && _options->oldStreamName)
        _connection->doFCUnSubscribe(*_options->oldStreamName);
    _currentStreamName = _options->streamName;
    return true;
}

void StreamSwitcher::issue()
{
    if (!_options->oldStreamName || !_options->streamName) {
        logToConsole("Attempting to switch bitrate but found null name: oldStreamName="
            + _options->oldStreamName.value_or("null") + " streamName=" + _options->streamName.value_or("null"));
    }
    _stream->play2Connection(*_options);
}

} // namespace playback
