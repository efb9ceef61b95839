/*
 * Lays out the splash screen as a header above a list. The view waits for the stage, then creates
 * both parts, fills the list and takes the stage's size. Every later resize passes through
 * fitStage to draw, which shares out the space. Destroying the view ends that listening before the
 * parts are let go.
 */
#include "shell/screens/splash/SplashScreenView.h"

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "shell/screens/Drawing.h"
#include "shell/screens/menu/MenuBar.h"
#include "shell/screens/splash/ApplicationList.h"
#include "shell/screens/splash/BitMapLoader.h"

namespace shell {

using runtime::make;
using runtime::TreeEvent;

namespace {

constexpr runtime::Colour HIGHLIGHT = 0xF54997;
constexpr double PROVISIONAL_LIST_PIXELS = 100;

// In design units.
constexpr double MARGIN = 10;
constexpr double LOGO_WIDTH = 77;
constexpr double LOGO_HEIGHT = 30;

} // namespace

void SplashScreenHeader::onCreated()
{
    ViewComponent::onCreated();
    _bar = make<MenuBar>(HIGHLIGHT);
    _logo = make<BitMapLoader>();
    // The title stands to the right of the logo, whose width is 0 until it has loaded, so the
    // header is laid out again then.
    _logo->addEventListener(runtime::Event::COMPLETE, {this, &SplashScreenHeader::draw});
    _logo->loadPackaged(BitMapLoader::LOGO);
    _title = makeTextField("Media Player", 20);
    // The bar is added first so that the logo and the title lie on top of it.
    addChild(_bar);
    addChild(_logo);
    addChild(_title);
}

void SplashScreenHeader::draw()
{
    _bar->setSize(width(), height());
    _logo->setSize(du(LOGO_WIDTH), du(LOGO_HEIGHT));
    _logo->setX(du(MARGIN));
    _logo->setY((height() - du(LOGO_HEIGHT)) / 2);

    _title->setWidth(du(150));
    _title->setHeight(du(LOGO_HEIGHT));
    // In design units the title starts at 10 + 0 + 3 = 13 without the logo, and at 10 + 77 + 3 =
    // 90 with it.
    _title->setX(_logo->x() + _logo->width() + du(3));
    // Rounded to a whole pixel: a logo at y 10, a field 30 high and text 21 high give 14.5, which
    // becomes 15.
    _title->setY(runtime::roundHalfUp(_logo->y() + (_title->height() - _title->textHeight()) / 2));
}

SplashScreenView::SplashScreenView(std::vector<ApplicationLink> data)
    : _data(std::move(data))
{
}

void SplashScreenView::onCreated()
{
    ViewComponent::onCreated();
    addEventListener(TreeEvent::ADDED_TO_STAGE, {this, &SplashScreenView::build});
}

void SplashScreenView::build()
{
    // Reaching the stage a second time must not build a second header and list.
    removeEventListener(TreeEvent::ADDED_TO_STAGE, {this, &SplashScreenView::build});
    _stageEvents = core::EventHandler(stage());
    _stageEvents.add(runtime::StageEvent::RESIZE, {this, &SplashScreenView::fitStage});

    _header = make<SplashScreenHeader>();
    // The size is a placeholder that the layout replaces at the end of this method.
    _list = make<ApplicationList>(PROVISIONAL_LIST_PIXELS, PROVISIONAL_LIST_PIXELS);
    addChild(_header);
    addChild(_list);
    // Comes after addChild because the list reads the stage to choose a text size.
    _list->setData(_data);
    fitStage();
}

void SplashScreenView::destroy()
{
    _stageEvents.removeAllListeners();
    runtime::release(_list);
    _header.reset();
    removeChildren();
}

void SplashScreenView::fitStage()
{
    if (const auto screen = stage())
        setSize(screen->stageWidth(), screen->stageHeight());
}

void SplashScreenView::draw()
{
    // There is no list before the build or after destroy, yet a change of size may still call
    // this.
    if (!_list)
        return;
    const double headerHeight = du(MenuBar::HEIGHT);
    _header->setSize(width(), headerHeight);
    _list->resize(width() - 2 * du(MARGIN), height() - headerHeight);
    _list->setX(du(MARGIN));
    _list->setY(headerHeight);
}

} // namespace shell
