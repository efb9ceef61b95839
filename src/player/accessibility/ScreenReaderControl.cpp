/*
 * Refreshes the screen reader's view of the display tree, either when asked to for one control or
 * by itself after the first focus. That first focus starts a timer, which polls until the reader
 * is active or the tries run out. Alerts bypass the reader and go to the host.
 */
#include "player/accessibility/ScreenReaderControl.h"

#include "player/accessibility/ScreenReader.h"
#include "player/host/ExternalEvent.h"
#include "player/kit/AccessibleImplementations.h"
#include "player/kit/IAccessibleComponent.h"
#include "runtime/display/Container.h"
#include "runtime/display/LetterCase.h"

namespace player {

ScreenReaderControl::ScreenReaderControl(
    std::shared_ptr<ScreenReader> screenReader, std::weak_ptr<runtime::EventDispatcher> container)
    : _screenReader(std::move(screenReader))
    , _container(std::move(container))
{
}

void ScreenReaderControl::onCreated()
{
    _container.add(runtime::FocusEvent::IN, {this, &ScreenReaderControl::onFirstFocus});
}

void ScreenReaderControl::destroy()
{
    _container = {};
    // `checkForScreenReader` uses the reader without a null test, so no timeout may be left
    // running.
    _timer.cancel();
    _screenReaderRetryCount = 0;
    _screenReader.reset();
}

void ScreenReaderControl::updateAccessibility(IAccessibleComponent& component)
{
    // The reader is null after `destroy`, so late calls do nothing.
    if (!_screenReader || !_screenReader->active())
        return;
    _screenReader->updateProperties();
    if (const auto node = component.displayObject(); node->hasFocus()) {
        _screenReader->sendEvent(*node, 0, MSAAConstants::EVENT_OBJECT_VALUECHANGE);
        _screenReader->sendEvent(*node, 0, MSAAConstants::EVENT_OBJECT_FOCUS);
    }
}

void ScreenReaderControl::sendScreenReaderAlert(std::string_view message)
{
    ExternalEvent::send("screenReaderAlert", runtime::toLowerInAnyScript(message));
}

void ScreenReaderControl::onFirstFocus()
{
    // Later moves of the focus must not start another round of checks.
    _container.removeAllListeners();
    scheduleCheck();
}

void ScreenReaderControl::scheduleCheck()
{
    _timer.start(SCREEN_READER_TIMEOUT, {this, &ScreenReaderControl::checkForScreenReader});
}

void ScreenReaderControl::checkForScreenReader()
{
    if (_screenReader->active()) {
        _screenReaderRetryCount = 0;
        _screenReader->updateProperties();
    } else if (++_screenReaderRetryCount < SCREEN_READER_RETRY_LIMIT) {
        scheduleCheck();
    }
}

} // namespace player
