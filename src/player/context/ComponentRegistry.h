#pragma once

#include "player/context/IComponent.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace player {

class ComponentRegistry;

class ComponentRegistryEvent final : public runtime::Event {
public:
    static constexpr std::string_view COMPONENT_REGISTERED = "onComponentRegistered";
    static constexpr std::string_view COMPONENT_REMOVED = "onComponentRemoved";

    ComponentRegistryEvent(std::string_view type, std::shared_ptr<IComponent> component);

    const std::shared_ptr<IComponent> component;
};

/// One pending `require`. The registry holds it until it has called back, so only a caller that may
/// want to take the request back needs to keep it.
class RequireResolver final : public runtime::Object {
public:
    using Components = std::vector<std::shared_ptr<IComponent>>;
    using Delivery = std::function<void(const Components&)>;

    RequireResolver(std::weak_ptr<ComponentRegistry> registry, std::vector<std::string> names, Delivery deliver);

    void destroy();

private:
    friend class ComponentRegistry;

    void start();
    void resolve();

    std::weak_ptr<ComponentRegistry> _registry;
    std::vector<std::string> _names;
    Delivery _deliver;
};

/// Lets components find each other by name, whatever the order of their creation. It keeps none of
/// them alive: one whose owner has let go of it is no longer registered.
class ComponentRegistry final : public runtime::EventDispatcher {
public:
    template <class... Types>
    using Requirer = std::type_identity_t<runtime::Callback<const std::shared_ptr<Types>&...>>;

    static bool isValid(const std::shared_ptr<IComponent>& component);

    /// Silently replaces a component of the same name.
    void registerComponent(const std::shared_ptr<IComponent>& component);
    /// Removes whichever component holds that name.
    void removeComponent(const std::shared_ptr<IComponent>& component);
    std::shared_ptr<IComponent> getComponent(std::string_view name) const;
    bool isRegistered(std::string_view name) const;

    /// Calls back once, as soon as all the names are registered, with their components as the given
    /// types: `require<A, B>({"a", "b"}, {this, &Mediator::onFound})`. When a name is held by a component
    /// of another type (a plug-in can take any name), the request ends without a call.
    template <class... Types>
    std::shared_ptr<RequireResolver> require(
        const std::array<std::string_view, sizeof...(Types)>& names, const Requirer<Types...>& callback)
    {
        return requireAll({names.begin(), names.end()}, [callback](const RequireResolver::Components& found) {
            [&]<std::size_t... Index>(std::index_sequence<Index...>) {
                if ((dynamic_cast<Types*>(found[Index].get()) && ...))
                    callback(std::dynamic_pointer_cast<Types>(found[Index])...);
            }(std::index_sequence_for<Types...>());
        });
    }

    /// Destroys and removes every component.
    void destroy();

private:
    friend class RequireResolver;

    std::shared_ptr<RequireResolver> requireAll(std::vector<std::string> names, RequireResolver::Delivery deliver);

    std::map<std::string, std::weak_ptr<IComponent>, std::less<>> _components;
    std::vector<std::shared_ptr<RequireResolver>> _pending;
};

} // namespace player
