#pragma once

#include "core/EventHandler.h"
#include "runtime/base/Timeout.h"

#include <list>

namespace player {

/// Filters the clicks on a node: it passes on at most one `PointerEvent::CLICK` in two seconds, and tells
/// double clicks.
class ClickHandler final : public runtime::EventDispatcher {
public:
    /// A plain event.
    static constexpr std::string_view DOUBLE_CLICK_EVENT = "doubleClickHandler.doubleClick";
    static constexpr auto DOUBLE_CLICK_TIMEOUT = 300ms;

    explicit ClickHandler(std::weak_ptr<runtime::EventDispatcher> container);

    /// Whether a double click is two quick presses, or the runtime's own event.
    bool fakeIt() const { return _fakeIt; }
    void setFakeIt(bool fakeIt);

    void destroy();

protected:
    void onCreated() override;

private:
    static constexpr auto CLICK_BLOCK = 2s;

    void subscribe();
    void onClick(runtime::Event& click);
    void onPress();
    void onDoubleClick();
    void closeWindow() { _awaitingSecondPress = false; }

    core::EventHandler _listeners;
    runtime::Timeout _block;
    /// One for each first press: a double click does not cancel it, so it may close a later window.
    std::list<runtime::Timeout> _windowTimers;
    bool _fakeIt = true;
    bool _awaitingSecondPress = false;
};

} // namespace player
