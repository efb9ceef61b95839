/*
 * Fills a shape as large as the display with one of two colours while mini mode is on, and clears
 * it otherwise. An options change switches the mode, and entering it asks the context for the CTA
 * component. From then on the show and hide events of that component's view choose the colour.
 * `redraw` reads the stored flags, so any handler can call it.
 */
#include "player/overlays/BackgroundMediator.h"

#include "player/context/PlayerEvents.h"
#include "player/kit/GraphicsUtil.h"
#include "player/kit/ObservableSprite.h"
#include "player/overlays/CtaMediator.h"
#include "player/records/DisplayInfoVO.h"
#include "player/records/UIOptions.h"

namespace player {

BackgroundMediator::BackgroundMediator(
    std::shared_ptr<ApplicationContext> context, const std::shared_ptr<runtime::Container>& container)
    : ComponentMediator(std::move(context))
{
    container->addChild(_view);
}

void BackgroundMediator::destroy()
{
    ComponentMediator::destroy();
    // With the flag down, `onCta` turns away a component that arrives after this.
    _miniMode = false;
    stopFollowingCta();
}

void BackgroundMediator::onUIOptionsChange()
{
    // The old value shows whether the mode has just begun, so further option changes within it
    // only repaint and do not ask for the component again.
    const bool wasMiniMode = std::exchange(_miniMode, uiOptions()->miniMode->enabled);
    if (!_miniMode)
        stopFollowingCta();
    else if (!wasMiniMode)
        context().require<IComponent>({CtaMediator::COMPONENT_NAME}, {this, &BackgroundMediator::onCta});
    redraw();
}

void BackgroundMediator::onCta(const std::shared_ptr<IComponent>& cta)
{
    const auto view = cta->observableSprite();
    // The component may arrive after mini mode has ended, and it may have no view to follow.
    if (!_miniMode || !view)
        return;
    // Held weakly, so following the button does not keep its view alive.
    _ctaView = view;
    for (const auto type : {VisibilityEvent::SHOW, VisibilityEvent::HIDE})
        view->addEventListener(type, {this, &BackgroundMediator::onCtaVisibility});
}

void BackgroundMediator::stopFollowingCta()
{
    // Taking the pointer out first makes a second call do nothing. A view that is already gone
    // needs no removal.
    if (const auto view = std::exchange(_ctaView, {}).lock()) {
        for (const auto type : {VisibilityEvent::SHOW, VisibilityEvent::HIDE})
            view->removeEventListener(type, {this, &BackgroundMediator::onCtaVisibility});
    }
}

void BackgroundMediator::onCtaVisibility(const runtime::Event& event)
{
    _ctaVisible = event.type() == VisibilityEvent::SHOW;
    redraw();
}

void BackgroundMediator::redraw()
{
    if (!_miniMode)
        return _view->graphics().clear();
    const double colour = _ctaVisible ? uiOptions()->cta->backgroundColour : uiOptions()->miniMode->backgroundColour;
    GraphicsUtil::fillGraphics(_view->graphics(), displayInfo()->width, displayInfo()->height, colour);
}

} // namespace player
