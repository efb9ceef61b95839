/*
 * Maps component names to weak references and completes require requests as names come in.
 * requireAll wraps a request in a resolver and starts it; the resolver tries at once and again on
 * each registration event until every name is found, then detaches itself and delivers. The
 * registry's pending list owns the waiting resolvers, while the components stay owned elsewhere.
 */
#include "player/context/ComponentRegistry.h"

namespace player {

IComponent::~IComponent() = default;

ComponentRegistryEvent::ComponentRegistryEvent(std::string_view type, std::shared_ptr<IComponent> component)
    : Event(type)
    , component(std::move(component))
{
}

RequireResolver::RequireResolver(
    std::weak_ptr<ComponentRegistry> registry, std::vector<std::string> names, Delivery deliver)
    : _registry(std::move(registry))
    , _names(std::move(names))
    , _deliver(std::move(deliver))
{
}

void RequireResolver::destroy()
{
    // Erasing the pending entry may drop the last other reference to this resolver, so self keeps
    // it alive to the end of the call.
    const auto self = runtime::shared(this);
    _deliver = nullptr;
    if (const auto registry = std::exchange(_registry, {}).lock()) {
        registry->removeEventListener(ComponentRegistryEvent::COMPONENT_REGISTERED, {this, &RequireResolver::resolve});
        std::erase(registry->_pending, self);
    }
}

void RequireResolver::start()
{
    // A removal can never complete the set, so only registrations are of interest.
    const auto registry = _registry.lock();
    registry->_pending.push_back(runtime::shared(this));
    registry->addEventListener(ComponentRegistryEvent::COMPONENT_REGISTERED, {this, &RequireResolver::resolve});
    // The names may all be registered already, in which case the callback runs before requireAll
    // returns.
    resolve();
}

void RequireResolver::resolve()
{
    // Each attempt looks up all names afresh. For {"a", "b"} with just "a" registered it stops at
    // "b"; when "b" registers, "a" is checked again, since its component may have expired
    // meanwhile.
    const auto registry = _registry.lock();
    Components components;
    for (const auto& name : _names) {
        components.push_back(registry->getComponent(name));
        if (!components.back())
            return;
    }
    // destroy clears _deliver, so the callback is moved out first. Detaching before the call keeps
    // registrations made inside the callback from completing the same request again.
    const auto deliver = std::move(_deliver);
    destroy();
    deliver(components);
}

bool ComponentRegistry::isValid(const std::shared_ptr<IComponent>& component)
{
    return component && !component->componentName().empty();
}

void ComponentRegistry::registerComponent(const std::shared_ptr<IComponent>& component)
{
    if (!isValid(component))
        return;
    // The map is written before the event goes out because waiting resolvers look the name up
    // while the event is dispatched.
    _components[component->componentName()] = component;
    dispatchEvent(ComponentRegistryEvent(ComponentRegistryEvent::COMPONENT_REGISTERED, component));
}

void ComponentRegistry::removeComponent(const std::shared_ptr<IComponent>& component)
{
    if (isValid(component) && _components.erase(component->componentName()) > 0)
        dispatchEvent(ComponentRegistryEvent(ComponentRegistryEvent::COMPONENT_REMOVED, component));
}

std::shared_ptr<IComponent> ComponentRegistry::getComponent(std::string_view name) const
{
    const auto found = _components.find(name);
    // An entry whose component has expired stays in the map but yields null, just like an unknown
    // name.
    return found == _components.end() ? nullptr : found->second.lock();
}

bool ComponentRegistry::isRegistered(std::string_view name) const
{
    return getComponent(name) != nullptr;
}

void ComponentRegistry::destroy()
{
    const auto self = runtime::shared(this);
    // A component's destroy may change the map, so the loop walks a copy and looks each name up
    // again in the live map. The strong reference keeps the component alive until its removal
    // event has been sent.
    for (const auto snapshot = _components; const auto& entry : snapshot) {
        if (const auto component = getComponent(entry.first)) {
            component->destroy();
            _components.erase(entry.first);
            dispatchEvent(ComponentRegistryEvent(ComponentRegistryEvent::COMPONENT_REMOVED, component));
        }
    }
}

std::shared_ptr<RequireResolver> ComponentRegistry::requireAll(
    std::vector<std::string> names, RequireResolver::Delivery deliver)
{
    auto resolver = runtime::make<RequireResolver>(runtime::weak(this), std::move(names), std::move(deliver));
    resolver->start();
    return resolver;
}

} // namespace player
