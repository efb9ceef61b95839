#pragma once

#include "core/EventHandler.h"
#include "runtime/base/Timeout.h"

namespace player {

class IAccessibleComponent;
class ScreenReader;

/// Keeps a screen reader up to date. One that wakes only when something first takes the focus is waited for.
class ScreenReaderControl final : public runtime::Object {
public:
    static constexpr int SCREEN_READER_RETRY_LIMIT = 5;
    static constexpr runtime::Milliseconds SCREEN_READER_TIMEOUT = 2s;

    /// The container is where every move of the focus can be heard.
    ScreenReaderControl(std::shared_ptr<ScreenReader> screenReader, std::weak_ptr<runtime::EventDispatcher> container);

    /// A control that has the focus is spoken again.
    void updateAccessibility(IAccessibleComponent& component);
    /// It is the host that speaks it.
    void sendScreenReaderAlert(std::string_view message);

    void destroy();

protected:
    void onCreated() override;

private:
    void onFirstFocus();
    void scheduleCheck();
    void checkForScreenReader();

    std::shared_ptr<ScreenReader> _screenReader;
    core::EventHandler _container;
    runtime::Timeout _timer;
    int _screenReaderRetryCount = 0;
};

} // namespace player
