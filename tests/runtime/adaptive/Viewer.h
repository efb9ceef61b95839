#pragma once

#include "runtime/media/adaptive/AdaptivePlayer.h"
#include "runtime/media/adaptive/MediaElement.h"
#include "support/Trace.h"

/// An adaptive player with the story of what it said: "Ready", "play Paused", "seeking+", "error 6".
class Viewer {
public:
    Viewer();

    void open(std::string url);
    /// Opens, and plays inside the first ready notification, after `atReady`.
    void play(std::string url, std::function<void()> atReady = {});
    /// Runs the action inside the next notification that reads so.
    void once(std::string line, std::function<void()> action);
    bool heard(std::string_view line) const { return trace.count(line) > 0; }
    runtime::AdaptiveStream& stream() const { return *element->stream(); }

    static std::string errorLine(runtime::MediaError error);

    support::Trace trace;
    std::shared_ptr<runtime::AdaptivePlayer> player = runtime::make<runtime::AdaptivePlayer>();
    std::shared_ptr<runtime::MediaElement> element;

private:
    void hear(const std::string& line);

    std::map<std::string, std::function<void()>> _actions;
};
