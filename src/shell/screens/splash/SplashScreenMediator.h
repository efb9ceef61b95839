#pragma once

#include "core/EventHandler.h"
#include "shell/config/ConfigurationRecords.h"

namespace runtime {
class Application;
class Stage;
} // namespace runtime

namespace shell {

class ConfigurationFile;
class INativeExtensionMediator;
class ListItemEvent;
class SplashScreenView;

/// The screen of a start without a playlist. It is built anew whenever the app returns to the foreground, so an
/// app that was installed meanwhile shows up.
class SplashScreenMediator final : public runtime::Object {
public:
    SplashScreenMediator(std::weak_ptr<runtime::Stage> container, std::shared_ptr<ConfigurationFile> configurationFile,
        std::shared_ptr<INativeExtensionMediator> nativeExtensionMediator,
        std::weak_ptr<runtime::Application> nativeApplication);

    void showView();
    void removeView();
    void destroy() { removeView(); }

private:
    void createView();
    void destroyView();
    std::vector<ApplicationLink> checkedLinks() const;
    void onActivate();
    void onOptionsSelect();
    void onItemSelected(const ListItemEvent& event);

    const std::weak_ptr<runtime::Stage> _container;
    const std::shared_ptr<ConfigurationFile> _configurationFile;
    const std::shared_ptr<INativeExtensionMediator> _device;
    core::EventHandler _applicationEvents;
    std::shared_ptr<SplashScreenView> _view;
};

} // namespace shell
