#pragma once

#include "player/context/ApplicationContext.h"

namespace player {

/// The base of the player's mediators: it owns at most one view and keeps it in step with the shared records.
///
/// A mediator is constructed (its constructor and `onCreated` prepare all that its bindings use) and then
/// started, which `startMediator` does in one go. The records that it holds are the store's own objects.
class ComponentMediator : public IComponent {
public:
    explicit ComponentMediator(std::shared_ptr<ApplicationContext> context);

    /// Binds, which calls the hooks of every key that holds a value. An override calls this first.
    virtual void start();

    std::string componentName() const override { return {}; }
    std::shared_ptr<ObservableSprite> observableSprite() const override { return nullptr; }
    void destroy() override;
    void setContext(const std::shared_ptr<ApplicationContext>&) override {}

    /// Null until the store holds them.
    const std::shared_ptr<ExternalProperties>& externalProperties() const { return _externalProperties; }
    /// Never null.
    const std::shared_ptr<UIOptions>& uiOptions() const { return _uiOptions; }
    bool uiActive() const { return _uiActive; }

protected:
    ApplicationContext& context() const { return *_context; }
    IDataStore& dataStore() const { return _context->dataStore(); }
    /// Never null.
    const std::shared_ptr<DisplayInfoVO>& displayInfo() const { return _displayInfo; }

    /// Binds the four keys behind the hooks below. An override that does not call this gets none of them.
    virtual void bind();
    /// The binding lasts until `unbind`.
    template <template <class> class Key, class T>
    void bindToData(Key<T> key, const IDataStore::Observer<typename Key<T>::Type>& callback)
    {
        const auto self = runtime::shared(this);
        const auto generation = _generation;
        keep(_context->bindToData(key, callback), generation);
    }
    void unbind();

    /// After the display area or the external properties have changed.
    virtual void onResize() {}
    virtual void onExternalPropertiesChange() {}
    virtual void onUIOptionsChange() {}
    virtual void onUIActiveChange() {}
    virtual void onDPIchange() {}

private:
    void keep(std::shared_ptr<DataStoreBinding> binding, int generation);
    void onStageBoundsBinding(const std::shared_ptr<DisplayInfoVO>& displayInfo);
    void onExternalPropertiesBinding(const std::shared_ptr<ExternalProperties>& properties);
    void onUIOptionsBinding(const std::shared_ptr<UIOptions>& options);
    void onUIActiveBinding(bool active);

    const std::shared_ptr<ApplicationContext> _context;
    std::vector<std::shared_ptr<DataStoreBinding>> _bindings;
    /// Counts the calls of `unbind`, one of which may come from a binding's first callback.
    int _generation = 0;
    std::shared_ptr<ExternalProperties> _externalProperties;
    std::shared_ptr<UIOptions> _uiOptions;
    std::shared_ptr<DisplayInfoVO> _displayInfo;
    bool _uiActive = false;
};

template <std::derived_from<ComponentMediator> Mediator, class... Arguments>
std::shared_ptr<Mediator> startMediator(Arguments&&... arguments)
{
    auto mediator = runtime::make<Mediator>(std::forward<Arguments>(arguments)...);
    static_cast<ComponentMediator&>(*mediator).start();
    return mediator;
}

} // namespace player
