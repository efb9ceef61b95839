/*
 * Connects, plays and switches streams as an application would, and records what it is told. The
 * connection and the stream report to this one object, both as their client and through their
 * status events, so the trace shows how the two interleave.
 */
#pragma once

#include "runtime/media/MediaConnection.h"
#include "runtime/media/MediaStream.h"
#include "runtime/media/StatusEvent.h"
#include "support/Trace.h"

#include <functional>

/// An application's side of one connection and its stream. All that it hears goes into one trace, the codes
/// without their prefix.
class RtmpViewer final : public runtime::IMediaClient {
public:
    void connect(const std::string& url, const runtime::List& arguments = {})
    {
        // Client and listener are in place before the call, so that a status raised while
        // connecting is heard too.
        connection->setClient(runtime::weak(this));
        connection->addEventListener(runtime::StatusEvent::STATUS, {this, &RtmpViewer::onStatus});
        connection->connect(url, arguments);
    }

    void play(std::string_view name, double bufferTimeS = 0.1)
    {
        // Each play starts on a new stream and lets go of the one before; switchTo stays on the
        // current stream, so it needs an earlier play.
        stream = runtime::make<runtime::MediaStream>(connection);
        stream->setClient(runtime::weak(this));
        stream->addEventListener(runtime::StatusEvent::STATUS, {this, &RtmpViewer::onStatus});
        stream->setBufferTime(bufferTimeS);
        stream->play(name);
    }

    void switchTo(const std::string& name) const { stream->play2({.streamName = name}); }

    const std::shared_ptr<runtime::MediaConnection> connection = runtime::make<runtime::MediaConnection>();
    std::shared_ptr<runtime::MediaStream> stream;
    support::Trace trace;
    /// Runs inside the notification.
    std::function<void(std::string_view line)> onHeard;

private:
    runtime::Value invoke(std::string_view name, const runtime::List& arguments) override
    {
        hear(name == ON_PLAY_STATUS ? arguments.at(0)["code"].toText() : std::string(name));
        return 0;
    }

    void onStatus(const runtime::StatusEvent& event) { hear(event.code()); }

    void hear(const std::string& text)
    {
        // "A.B.C" becomes "B.C". Without a dot, npos + 1 wraps to 0 and the text stays whole.
        const auto line = text.substr(text.find('.') + 1);
        trace.add(line);
        if (onHeard)
            onHeard(line);
    }
};
