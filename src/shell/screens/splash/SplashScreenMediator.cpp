/*
 * Shows the splash screen and carries out what the user picks there. Each view gets a fresh copy
 * of the configured links, marked with what the device has installed and can run. Selections
 * bubble up from the view and end in a launch or a visit to the store. While the screen is shown,
 * every activation of the app replaces the view.
 */
#include "shell/screens/splash/SplashScreenMediator.h"

#include "runtime/app/Application.h"
#include "runtime/display/Stage.h"
#include "shell/beacons/DAXLogger.h"
#include "shell/beacons/StatsConstants.h"
#include "shell/config/ConfigurationFile.h"
#include "shell/native/INativeExtensionMediator.h"
#include "shell/screens/menu/MenuBar.h"
#include "shell/screens/splash/ListItems.h"
#include "shell/screens/splash/SplashScreenView.h"
#include "shell/utils/SimpleDPICalculator.h"

namespace shell {

SplashScreenMediator::SplashScreenMediator(std::weak_ptr<runtime::Stage> container,
    std::shared_ptr<ConfigurationFile> configurationFile,
    std::shared_ptr<INativeExtensionMediator> nativeExtensionMediator,
    std::weak_ptr<runtime::Application> nativeApplication)
    : _container(std::move(container))
    , _configurationFile(std::move(configurationFile))
    , _device(std::move(nativeExtensionMediator))
    , _applicationEvents(std::move(nativeApplication))
{
    SimpleDPICalculator::initDPI();
}

void SplashScreenMediator::showView()
{
    // A second call would otherwise add another view and leave the first on the stage.
    if (_view)
        return;
    _applicationEvents.add(runtime::ApplicationEvent::ACTIVATE, {this, &SplashScreenMediator::onActivate});
    createView();
}

void SplashScreenMediator::removeView()
{
    // Stops listening first, so that a later activation cannot bring the screen back.
    _applicationEvents.removeAllListeners();
    destroyView();
}

void SplashScreenMediator::createView()
{
    _view = runtime::make<SplashScreenView>(checkedLinks());
    _view->addEventListener(MenuBarSelectEvent::OPTIONS_SELECT, {this, &SplashScreenMediator::onOptionsSelect});
    _view->addEventListener(ListItemEvent::ITEM_SELECTED, {this, &SplashScreenMediator::onItemSelected});
    // The view builds its content on reaching the stage, so its listeners are in place before
    // this. If the container is gone, the view stays empty.
    if (const auto container = _container.lock())
        container->addChild(_view);
}

void SplashScreenMediator::destroyView()
{
    if (_view)
        _view->removeFromParent();
    runtime::release(_view);
}

std::vector<ApplicationLink> SplashScreenMediator::checkedLinks() const
{
    // Just the number at the start of the text is compared, so "4.4.2" counts as 4.4.
    const double osVersion = runtime::parseLeadingReal(_device->getOSVersion());
    // A copy, so the marks set below do not reach the configuration's own links.
    auto links = _configurationFile->getApplicationLinks();
    for (auto& link : links) {
        link.isInstalled = _device->checkInstalledPackage(link.packageID.value_or(""));
        link.isAvailableForDevice = osVersion >= link.minOSVersion;
    }
    return links;
}

void SplashScreenMediator::onActivate()
{
    // Replaces the view alone. Calling removeView here would also drop the activation listener,
    // and the next return to the app would change nothing.
    destroyView();
    createView();
}

void SplashScreenMediator::onOptionsSelect()
{
    _device->showNativeOptionsMenu();
}

void SplashScreenMediator::onItemSelected(const ListItemEvent& event)
{
    // Every row that ApplicationList adds is a ScrollableSprite. The cast to a reference throws
    // for any other renderer.
    const auto& item = dynamic_cast<const ScrollableSprite&>(*event.renderer);
    const auto& link = item.data();
    // An installed app is launched even when it has a store address too. A link with neither opens
    // nothing and is not tracked.
    if (link.isInstalled) {
        _device->launchApplication(link.packageID.value_or(""));
        DAXLogger::trackAction(StatsConstants::COUNTERNAME_PLAYER, item.name(), StatsConstants::ACTION_LAUNCH);
    } else if (link.url && !link.url->empty()) {
        _device->takeUserToStore(*link.url);
        DAXLogger::trackAction(StatsConstants::COUNTERNAME_PLAYER, item.name(), StatsConstants::ACTION_DOWNLOAD);
    }
}

} // namespace shell
