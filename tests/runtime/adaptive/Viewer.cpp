/*
 * Turns a player's events into short text lines, kept in a trace that tests search, and lets a
 * test act inside a chosen one. The constructor subscribes to the player, while opening a URL
 * makes a new element and subscribes to its stream. What is heard goes through one method, which
 * records the line before it runs an action waiting for it.
 */
#include "runtime/adaptive/Viewer.h"

#include "runtime/media/StatusEvent.h"
#include "runtime/media/adaptive/MediaFactory.h"
#include "runtime/media/adaptive/MediaResource.h"

using namespace runtime;

namespace {

// Indexed by the numeric value of the player's state, so the order must follow that enum.
constexpr const char* STATES[] = {"Uninitialized", "Loading", "Ready", "Buffering", "Playing", "Paused", "Error"};
constexpr const char* PLAY_STATES[] = {"play Stopped", "play Playing", "play Paused"};

} // namespace

Viewer::Viewer()
{
    using Notification = AdaptivePlayerEvent;
    // The line is built when the event arrives, so it shows the player as it is then. The listener
    // copies the function, because this helper ends with the constructor.
    const auto tell = [this](std::string_view type, std::function<std::string()> line) {
        player->addEventListener(type, trace.listener([this, line] { hear(line()); }));
    };
    tell(Notification::STATE_CHANGE, [this] { return STATES[static_cast<int>(player->state())]; });
    tell(Notification::PLAY_STATE_CHANGE, [this] { return PLAY_STATES[static_cast<int>(player->playState())]; });
    tell(Notification::BUFFERING_CHANGE, [this] { return player->buffering() ? "buffering+" : "buffering-"; });
    tell(Notification::SEEKING_CHANGE, [this] { return player->seeking() ? "seeking+" : "seeking-"; });
    // Reads the element, which is null until a URL is opened. With current index 0 and next index
    // 2 the line is "switching 0>2".
    tell(Notification::SWITCHING_CHANGE, [this] {
        const auto rungs = *element->dynamicStreamTrait();
        return player->switching() ? "switching " + numberText(rungs.currentIndex) + ">" + numberText(rungs.nextIndex)
                                   : "switched " + numberText(rungs.currentIndex);
    });
    for (const auto type : {Notification::VOLUME_CHANGE, Notification::MUTED_CHANGE, Notification::COMPLETE,
             Notification::LIVE_STALL, Notification::LIVE_RESUME})
        tell(type, [type] { return std::string(type); });
    player->addEventListener(MediaErrorEvent::MEDIA_ERROR,
        trace.listener([this](const MediaErrorEvent& failure) { hear(errorLine(failure.error())); }));
}

void Viewer::open(std::string url)
{
    MediaFactory factory;
    factory.addItem("manifest", std::make_shared<ManifestLoader>());
    element = factory.createMediaElement(std::make_shared<MediaResource>(std::move(url)));
    player->setMedia(element);
    stream().addEventListener(
        StatusEvent::STATUS, trace.listener([this](const StatusEvent& status) { hear(status.code()); }));
    stream().addHandler("onMetaData", {trace.owner(), [this] { hear("metadata"); }});
}

void Viewer::play(std::string url, std::function<void()> atReady)
{
    open(std::move(url));
    // Registered after opening, so it answers a "Ready" that comes once open has returned.
    once("Ready", [this, atReady] {
        if (atReady)
            atReady();
        player->play();
    });
}

void Viewer::once(std::string line, std::function<void()> action)
{
    // A second action for the same line replaces the one still waiting.
    _actions[std::move(line)] = std::move(action);
}

std::string Viewer::errorLine(MediaError error)
{
    return "error " + numberText(static_cast<int>(error));
}

void Viewer::hear(const std::string& line)
{
    trace.add(line);
    // Extracting takes the action out before it runs, so it runs once and may itself register a
    // new one for the same line.
    if (const auto action = _actions.extract(line))
        action.mapped()();
}
