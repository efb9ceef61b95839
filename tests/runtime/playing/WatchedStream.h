#pragma once

#include "runtime/media/MediaConnection.h"
#include "runtime/media/MediaStream.h"
#include "runtime/media/StatusEvent.h"

#include <algorithm>
#include <functional>
#include <map>

namespace support {

/// A connection and its stream, with all that they say as one story: codes without their prefix, and callbacks by name.
class WatchedStream final : public runtime::IMediaClient {
public:
    std::shared_ptr<runtime::MediaConnection> connection = runtime::make<runtime::MediaConnection>();
    /// Made at Connect.Success, which stays out of the story.
    std::shared_ptr<runtime::MediaStream> stream;
    runtime::Value metaData;
    /// The stream's readings inside the latest notification of each kind.
    std::map<std::string, double> timeAt;
    std::map<std::string, double> bufferAt;
    std::map<std::string, double> durationAt;

    /// Runs inside the next such notification.
    void inside(const std::string& line, std::function<void()> action) { _actions[line] = std::move(action); }
    bool heard(std::string_view line) const { return std::ranges::find(_story, line) != _story.end(); }
    std::vector<std::string> take() { return std::exchange(_story, {}); }

    runtime::Value invoke(std::string_view name, const runtime::List& arguments) override
    {
        if (name == ON_META_DATA)
            metaData = arguments.at(0);
        note(name == ON_PLAY_STATUS ? shortened(arguments.at(0)["code"].toText()) : std::string(name));
        return 7;
    }

private:
    static std::string shortened(const std::string& code) { return code.substr(code.find('.') + 1); }

    void onCreated() override
    {
        connection->setClient(runtime::weak(this));
        connection->addEventListener(runtime::StatusEvent::STATUS, {this, &WatchedStream::onStatus});
    }

    void onStatus(const runtime::StatusEvent& event)
    {
        if (event.code() != runtime::status::CONNECT_SUCCESS)
            return note(shortened(event.code()));
        stream = runtime::make<runtime::MediaStream>(connection);
        stream->setClient(runtime::weak(this));
        stream->setSoundVolume(0);
        stream->addEventListener(runtime::StatusEvent::STATUS, {this, &WatchedStream::onStatus});
    }

    void note(const std::string& line)
    {
        _story.push_back(line);
        if (stream) {
            timeAt[line] = stream->time();
            bufferAt[line] = stream->bufferLength();
            durationAt[line] = stream->duration();
        }
        if (const auto action = _actions.extract(line))
            action.mapped()();
    }

    std::vector<std::string> _story;
    std::map<std::string, std::function<void()>> _actions;
};

} // namespace support
