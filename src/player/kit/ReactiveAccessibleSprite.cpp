#include "player/kit/ReactiveAccessibleSprite.h"

namespace player {

using runtime::PointerEvent;

void ReactiveAccessibleSprite::onCreated()
{
    AccessibleSprite::onCreated();
    _listeners = core::EventHandler(runtime::weak(this));
    addEventListeners();
}

void ReactiveAccessibleSprite::destroy()
{
    removeEventListeners();
    AccessibleSprite::destroy();
}

void ReactiveAccessibleSprite::addEventListeners()
{
    _listeners.add(PointerEvent::OVER, {this, &ReactiveAccessibleSprite::onMouseOver});
    _listeners.add(PointerEvent::OUT, {this, &ReactiveAccessibleSprite::onMouseOut});
}

void ReactiveAccessibleSprite::removeEventListeners()
{
    _listeners.removeAllListeners();
}

} // namespace player
