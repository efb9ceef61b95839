#pragma once

#include "runtime/base/Value.h"
#include "support/ChildProcess.h"
#include "support/Origin.h"
#include "support/ScreenReaderClient.h"
#include "support/TemporaryStorage.h"

namespace support {

struct HostSetup {
    /// The launch parameters.
    runtime::Value parameters = runtime::Value::record();
    runtime::PixelSize size{640, 360};
    /// At 132 a design unit is a pixel.
    double dpi = 132;
    /// Empty for a page on an allowed domain.
    std::string page;
    EnvironmentChanges environment;
    bool withScreenReader = false;
};

/// The built `vantor-host` in a window, with an origin, a screen and a storage folder of its own. Failures throw.
///
///     VantorHost host({.size = {1280, 720}, .dpi = 264});
///     host.load("progressive", {{"autoPlay", true}});
///     host.waitFor("playing");
///     host.window().click({320, 180});
///     host.window().screenshot().save("playing");
class VantorHost {
public:
    struct Event {
        std::string type;
        runtime::Value data;
    };
    using Fields = std::initializer_list<std::pair<std::string_view, runtime::Value>>;
    using Condition = std::function<bool(const runtime::Value& data)>;

    /// Returns once the window shows and has the focus.
    explicit VantorHost(const HostSetup& setup = {});

    Origin& origin() { return _origin; }
    const VirtualScreen& screen() const { return _screen; }
    /// For clicks, keys and screenshots.
    const ScreenWindow& window() const { return _window; }
    /// Only if the setup asked for one.
    ScreenReaderClient& screenReader() { return _screenReader.value(); }
    ChildProcess& process() { return _process; }

    /// A host call. Like all input, it returns before the player has seen it.
    void call(std::string_view name, const runtime::Value& payload = nullptr);
    /// The same with the payload as JSON text.
    void callJson(std::string_view name, std::string_view payload);
    /// Any exposed function, such as "focusOnFirst".
    void invoke(std::string_view function, const runtime::List& arguments = {});
    /// "setPlaylistOptions" for a sample of the origin, with further options.
    void load(std::string_view sample, Fields options = {});
    /// Returns once the player has handled every earlier call, and `events` holds what it said to them.
    void catchUp();

    /// The data of the next such event after the one that was last waited for.
    runtime::Value waitFor(std::string_view type, const Condition& condition = {});
    /// Every event so far. A call of another page function, such as a console line, has that name as its type.
    const std::vector<Event>& events();
    /// The types of those events, in order, that are among these.
    std::vector<std::string> heard(std::initializer_list<std::string_view> types);
    /// The origin's requests whose target contains this.
    std::vector<OriginRequest> requests(std::string_view part) const;

private:
    bool readEvent(runtime::Milliseconds limit);

    TemporaryStorage _storage;
    Origin _origin;
    VirtualScreen _screen;
    std::optional<ScreenReaderClient> _screenReader;
    ChildProcess _process;
    std::vector<Event> _events;
    std::size_t _waitedFor = 0;
    ScreenWindow _window;
};

} // namespace support
