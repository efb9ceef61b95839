#include "player/app/UIActiveHelper.h"

#include "player/context/PlayerEvents.h"
#include "player/host/ExternalEvent.h"
#include "player/host/HTML5EventMappings.h"
#include "player/kit/AccessibleSprite.h"
#include "player/records/DisplayInfoVO.h"
#include "runtime/display/Stage.h"

namespace player {

namespace {

std::shared_ptr<AccessibleSprite> focusedControl(const std::shared_ptr<runtime::Stage>& stage)
{
    return stage ? std::dynamic_pointer_cast<AccessibleSprite>(stage->focus()) : nullptr;
}

} // namespace

UIActiveHelper::UIActiveHelper(std::shared_ptr<ApplicationContext> context, std::weak_ptr<runtime::Stage> stage)
    : _context(std::move(context))
    , _stage(std::move(stage))
    , _listeners(_stage)
{
}

void UIActiveHelper::onCreated()
{
    _listeners.add(UIEvent::COMPONENT_ACTIVE, {this, &UIActiveHelper::onComponentActive});
    _listeners.add(UIEvent::COMPONENT_INACTIVE, {this, &UIActiveHelper::onComponentInactive});
    _listeners.add(UIEvent::ALL_INACTIVE, {this, &UIActiveHelper::onAllInactive});
    _binding = _context->bindToData(ApplicationContext::DISPLAY_INFO, {this, &UIActiveHelper::onDisplayInfo});
}

void UIActiveHelper::destroy()
{
    runtime::release(_binding);
    _listeners.removeAllListeners();
    _toolTipDelay.cancel();
    if (const auto stage = std::exchange(_stage, {}).lock())
        stage->setPointerVisible(true);
}

void UIActiveHelper::onComponentActive(const runtime::Event& event)
{
    forget(event.target());
    _active.push_back(runtime::weak(event.target()));
    update(false);
}

void UIActiveHelper::onComponentInactive(const runtime::Event& event)
{
    forget(event.target());
    update(false);
}

void UIActiveHelper::onAllInactive()
{
    _active.clear();
    update(false);
}

void UIActiveHelper::onDisplayInfo(const std::shared_ptr<DisplayInfoVO>& displayInfo)
{
    _fullScreen = displayInfo->isFullscreen;
    update(true);
}

void UIActiveHelper::forget(const runtime::EventDispatcher* component)
{
    std::erase_if(_active, [&](const auto& entry) { return entry.expired() || entry.lock().get() == component; });
}

void UIActiveHelper::update(bool forced)
{
    const auto stage = _stage.lock();
    if (!stage)
        return;
    const bool active = !_active.empty();
    const bool changed = active != _context->dataStore().getData(ApplicationContext::UI_ACTIVE);
    if (forced || changed) {
        stage->setPointerVisible(active || !_fullScreen);
        if (active && focusedControl(stage))
            _toolTipDelay.start(TOOL_TIP_DELAY, {this, &UIActiveHelper::showToolTip});
    }
    _context->dataStore().setData(ApplicationContext::UI_ACTIVE, active);
    if (changed)
        ExternalEvent::send(HTML5EventMappings::UI_ACTIVE, active);
}

void UIActiveHelper::showToolTip()
{
    if (const auto control = focusedControl(_stage.lock()))
        control->showToolTip();
}

} // namespace player
