/*
 * Keeps a mediator's pointers to the shared records current and tells subclasses through hooks
 * when they change. start adds the DPI listener and binds the store keys; each binding callback
 * saves the new value before it calls a hook, so an override reads current state through the
 * accessors. destroy undoes both steps.
 */
#include "player/context/ComponentMediator.h"

#include "player/context/SimpleEventBus.h"
#include "player/kit/DPIcalculator.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/ExternalProperties.h"
#include "player/records/UIOptions.h"

namespace player {

ComponentMediator::ComponentMediator(std::shared_ptr<ApplicationContext> context)
    : _context(std::move(context))
    , _externalProperties(dataStore().getData(ApplicationContext::EXTERNAL_PROPERTIES))
    , _uiOptions(dataStore().getData(ApplicationContext::UI_OPTIONS))
    , _displayInfo(std::make_shared<DisplayInfoVO>())
{
    // An unset key and a value of another type both read as null here; the default record keeps
    // uiOptions() non-null before start.
    if (!_uiOptions)
        _uiOptions = std::make_shared<UIOptions>();
}

void ComponentMediator::start()
{
    SimpleEventBus::addEventListener(DPIcalculator::DPI_CHANGE, {this, &ComponentMediator::onDPIchange});
    bind();
}

void ComponentMediator::destroy()
{
    unbind();
    SimpleEventBus::removeEventListener(DPIcalculator::DPI_CHANGE, {this, &ComponentMediator::onDPIchange});
}

void ComponentMediator::bind()
{
    unbind();
    bindToData(ApplicationContext::DISPLAY_INFO, {this, &ComponentMediator::onStageBoundsBinding});
    bindToData(ApplicationContext::EXTERNAL_PROPERTIES, {this, &ComponentMediator::onExternalPropertiesBinding});
    bindToData(ApplicationContext::UI_OPTIONS, {this, &ComponentMediator::onUIOptionsBinding});
    bindToData(ApplicationContext::UI_ACTIVE, {this, &ComponentMediator::onUIActiveBinding});
}

void ComponentMediator::unbind()
{
    ++_generation;
    // The list is emptied before the bindings are destroyed, so a nested unbind finds nothing left
    // to destroy twice.
    for (const auto& binding : std::exchange(_bindings, {}))
        binding->destroy();
}

void ComponentMediator::keep(std::shared_ptr<DataStoreBinding> binding, int generation)
{
    // A first callback runs inside bindToData, before its binding is in _bindings, so an unbind
    // made there cannot reach it. With generation 3 captured and 4 current, the binding is
    // destroyed here instead of kept.
    if (generation == _generation)
        _bindings.push_back(std::move(binding));
    else
        binding->destroy();
}

void ComponentMediator::onStageBoundsBinding(const std::shared_ptr<DisplayInfoVO>& displayInfo)
{
    _displayInfo = displayInfo;
    onResize();
}

void ComponentMediator::onExternalPropertiesBinding(const std::shared_ptr<ExternalProperties>& properties)
{
    _externalProperties = properties;
    onExternalPropertiesChange();
    onResize();
}

void ComponentMediator::onUIOptionsBinding(const std::shared_ptr<UIOptions>& options)
{
    _uiOptions = options;
    onUIOptionsChange();
}

void ComponentMediator::onUIActiveBinding(bool active)
{
    _uiActive = active;
    onUIActiveChange();
}

} // namespace player
