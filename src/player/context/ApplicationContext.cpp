#include "player/context/ApplicationContext.h"

#include "player/context/DataStore.h"
#include "player/context/IControllablePlayer.h"

namespace player {

ApplicationContext::ApplicationContext()
    : _componentRegistry(runtime::make<ComponentRegistry>())
    , _dataStore(runtime::make<DataStore>())
{
}

std::shared_ptr<IComponent> ApplicationContext::controlBar() const
{
    return _componentRegistry->getComponent(CONTROL_BAR);
}

std::shared_ptr<IControllablePlayer> ApplicationContext::mediaPlayer() const
{
    return std::dynamic_pointer_cast<IControllablePlayer>(_componentRegistry->getComponent(MEDIA_PLAYER));
}

void ApplicationContext::registerComponent(const std::shared_ptr<IComponent>& component)
{
    if (!ComponentRegistry::isValid(component))
        return;
    const auto self = runtime::shared(this);
    const auto registered = component;
    _componentRegistry->registerComponent(registered);
    registered->setContext(self);
}

void ApplicationContext::destroy()
{
    const auto self = runtime::shared(this);
    _componentRegistry->destroy();
    _dataStore->destroy();
}

} // namespace player
