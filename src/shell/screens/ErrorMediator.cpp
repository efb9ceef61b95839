/*
 * Logs an error code, shows a centred error view and runs the caller's retry when the view asks
 * for it. Listeners, retry function and view live and die together: showError() sets them up and
 * hideError() clears them.
 */
#include "shell/screens/ErrorMediator.h"

#include "runtime/app/Application.h"
#include "runtime/display/Stage.h"
#include "shell/beacons/PexaLogger.h"
#include "shell/screens/Copy.h"
#include "shell/screens/ErrorView.h"
#include "shell/utils/ExitRequest.h"
#include "shell/utils/SimpleDPICalculator.h"

#include <algorithm>

namespace shell {

namespace {

constexpr double DESIGN_WIDTH = 350;
constexpr double DESIGN_HEIGHT = 200;

} // namespace

// _stageEvents takes the member _stage because the parameter has been moved from by then; this
// relies on _stage being declared first.
ErrorMediator::ErrorMediator(
    std::weak_ptr<runtime::Stage> stage, runtime::Colour colour, std::weak_ptr<runtime::Application> nativeApplication)
    : _stage(std::move(stage))
    , _colour(colour)
    , _stageEvents(_stage)
    , _applicationEvents(std::move(nativeApplication))
{
}

// hideError() must run before anything is stored, since it would clear the new listeners and retry
// function.
void ErrorMediator::showError(int code, runtime::Callback<> retryFunction)
{
    PexaLogger::logError(code);
    hideError();
    _applicationEvents.add(runtime::ApplicationEvent::DEACTIVATE, {this, &ErrorMediator::onDeactivate});
    _retryFunction = std::move(retryFunction);

    _view = runtime::make<ErrorView>(Copy::DEFAULT_ERROR(), Copy::TRY_AGAIN(), _colour);
    _view->addEventListener(ErrorView::RETRY, {this, &ErrorMediator::onRetry});
    layOut();
    _stageEvents.add(runtime::StageEvent::RESIZE, {this, &ErrorMediator::layOut});
    _stage.lock()->addChild(_view);
}

// On a 320 by 480 stage with unscaled sizes, the view is 320 by 200 at (0, 140).
void ErrorMediator::layOut()
{
    const auto stage = _stage.lock();
    const double width = std::min<double>(stage->stageWidth(), SimpleDPICalculator::adjustForDPI(DESIGN_WIDTH));
    const double height = std::min<double>(stage->stageHeight(), SimpleDPICalculator::adjustForDPI(DESIGN_HEIGHT));
    _view->setSize(width, height);
    _view->setX((stage->stageWidth() - width) / 2);
    _view->setY((stage->stageHeight() - height) / 2);
}

// hideError() empties _retryFunction, so the call comes first.
void ErrorMediator::onRetry()
{
    _retryFunction();
    hideError();
}

void ErrorMediator::onDeactivate()
{
    raiseExitRequest(_stage, runtime::Cancelable::Yes);
}

void ErrorMediator::hideError()
{
    if (!_view)
        return;
    // layOut() uses _view untested, so the resize listener must go before the view does.
    _applicationEvents.removeAllListeners();
    _stageEvents.removeAllListeners();
    _retryFunction = {};
    _view->removeFromParent();
    runtime::release(_view);
}

void ErrorMediator::destroy()
{
    hideError();
}

} // namespace shell
