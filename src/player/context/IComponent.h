#pragma once

#include "runtime/base/EventDispatcher.h"

namespace player {

class ApplicationContext;
class ObservableSprite;

/// A mediator or a plug-in, as the registry knows it.
class IComponent : public virtual runtime::EventDispatcher {
public:
    ~IComponent() override;

    /// Empty for a component that cannot be registered.
    virtual std::string componentName() const = 0;
    /// Null without a view.
    virtual std::shared_ptr<ObservableSprite> observableSprite() const = 0;
    virtual void destroy() = 0;
    /// Comes after registration, and so after the `require` callbacks that the registration completes.
    virtual void setContext(const std::shared_ptr<ApplicationContext>& context) = 0;
};

} // namespace player
