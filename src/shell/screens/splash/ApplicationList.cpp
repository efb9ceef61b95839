/*
 * Fills the splash screen's scrolling list from top to bottom: a line of information, the apps
 * that can be launched, then two fixed links. Rows appear in the order in which they are added,
 * and each goes through one helper that sizes it first. The list must already be on the stage,
 * because the text size is chosen from the stage.
 */
#include "shell/screens/splash/ApplicationList.h"

#include "runtime/app/Deployment.h"
#include "shell/screens/Copy.h"
#include "shell/screens/Drawing.h"
#include "shell/screens/splash/BitMapLoader.h"
#include "shell/screens/splash/ListItems.h"
#include "shell/utils/ApplicationDefaults.h"

namespace shell {

using runtime::make;

namespace {

constexpr double LABEL_HEIGHT = 40;
constexpr double APPLICATION_HEIGHT = 110;
constexpr double LINK_HEIGHT = 65;
constexpr runtime::Colour INFORMATION_COLOUR = 0x878787;

} // namespace

void ApplicationList::setData(const std::vector<ApplicationLink>& links)
{
    addInformation();
    addInstalledApplications(links);
    addFixedLinks();
}

void ApplicationList::addInformation()
{
    // Without a stage this falls back to 12, the size for small screens.
    const double size = ViewComponent::isLargeScreen(stage()) ? 15 : 12;
    const auto information = make<TextLabelListItem>(Copy::APP_INFO, size, INFORMATION_COLOUR);
    information->setIsHeader(true);
    add(information, LABEL_HEIGHT);
}

void ApplicationList::addInstalledApplications(std::vector<ApplicationLink> links)
{
    // The links were taken by value, so the caller's vector keeps its entries.
    std::erase_if(links, [](const auto& link) { return !link.isInstalled || !link.isAvailableForDevice; });
    // The heading is left out when no app remains, so it never stands above nothing.
    if (!links.empty())
        add(make<TextLabelListItem>("Ready to Launch"), LABEL_HEIGHT);
    for (const auto& link : links)
        add(make<InstalledApplicationListItem>(link), APPLICATION_HEIGHT);
}

void ApplicationList::addFixedLinks()
{
    const ApplicationLink store{.title = "Other Ordwyn Apps", .url = ApplicationDefaults::MORE_STORE_URL};
    const ApplicationLink home{
        .title = "Ordwyn Homepage", .url = runtime::Deployment::current().text("links.homePage")};
    add(make<TextLabelListItem>(Copy::MORE_FROM_ORDWYN), LABEL_HEIGHT);
    add(make<LinkListItem>(store, BitMapLoader::DOWNLOAD_ICON), LINK_HEIGHT);
    add(make<LinkListItem>(home, BitMapLoader::LAUNCH_ICON), LINK_HEIGHT);
}

void ApplicationList::add(const std::shared_ptr<ScrollableSprite>& item, double height)
{
    item->setSize(width(), du(height));
    addListItem(item);
}

} // namespace shell
