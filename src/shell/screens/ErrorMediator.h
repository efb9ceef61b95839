#pragma once

#include "core/EventHandler.h"
#include "runtime/display/Colour.h"

namespace runtime {
class Application;
class Stage;
} // namespace runtime

namespace shell {

class ErrorView;

/// Shows and reports a failed load, and offers to try again. While it shows, leaving the foreground ends the app.
class ErrorMediator final : public runtime::Object {
public:
    static constexpr int CONFIG_LOAD_FAIL = 7000;
    static constexpr int PLAYER_LOAD_FAIL = 7001;

    ErrorMediator(std::weak_ptr<runtime::Stage> stage, runtime::Colour colour,
        std::weak_ptr<runtime::Application> nativeApplication);

    /// Replaces a screen that shows. The retry must not fail before it returns: the screen is hidden after it.
    void showError(int code, runtime::Callback<> retryFunction);
    void hideError();
    void destroy();

private:
    void layOut();
    void onRetry();
    void onDeactivate();

    const std::weak_ptr<runtime::Stage> _stage;
    const runtime::Colour _colour;
    core::EventHandler _stageEvents;
    core::EventHandler _applicationEvents;
    runtime::Callback<> _retryFunction;
    std::shared_ptr<ErrorView> _view;
};

} // namespace shell
