/*
 * Holds the current playback component together with the box and pause list that outlive it.
 * Setters store a value first and then tell the component, if there is one, so renew can hand the
 * same values to its successor. The video holder joins the sprite once and is reused by each
 * component.
 */
#include "playback/base/session/ComponentSlot.h"

#include "runtime/app/Deployment.h"
#include "runtime/display/Sprite.h"
#include "runtime/net/Beacon.h"

namespace playback {

ComponentSlot::ComponentSlot(const std::shared_ptr<runtime::Container>& sprite)
    : _sprite(sprite)
    , _videoHolder(runtime::make<runtime::Sprite>())
    , _mediaController(runtime::make<MediaController>())
{
    sprite->addChild(_videoHolder);
}

void ComponentSlot::renew()
{
    clear();
    // The exchange clears the flag, so the beacon goes out on the first renew only.
    if (std::exchange(_policyFilePending, false))
        runtime::sendBeacon({runtime::Deployment::current().text("links.crossDomainPolicy")});

    _component = _mediaController->createMediaPlaybackComponent(_box.x, _box.y, _box.width, _box.height, _videoHolder);
    if (const auto sprite = _sprite.lock(); sprite && _component) {
        _component->setPauseAt(_pauseAt);
        sprite->addChild(_component);
    }
}

void ComponentSlot::clear()
{
    // The member is emptied first, so code that runs during the removal already finds the slot
    // empty.
    if (const auto component = std::exchange(_component, nullptr)) {
        component->removeFromParent();
        component->destroy();
    }
}

void ComponentSlot::setPosition(double x, double y)
{
    _box.x = x;
    _box.y = y;
    if (_component)
        _component->setPosition(x, y);
}

void ComponentSlot::setSize(double width, double height)
{
    _box.width = width;
    _box.height = height;
    if (const auto sized = component())
        sized->setSize(width, height);
}

void ComponentSlot::nudge()
{
    // The first move overwrites _box.x, so the old value is kept: 10 becomes 11, then 10 again.
    const auto x = _box.x;
    setPosition(x + 1, _box.y);
    setPosition(x, _box.y);
}

void ComponentSlot::setPauseAt(PauseList pauseAt)
{
    _pauseAt = std::move(pauseAt);
    if (_component)
        _component->setPauseAt(_pauseAt);
}

void ComponentSlot::destroy()
{
    clear();
    _mediaController->destroy();
    _videoHolder->removeFromParent();
}

} // namespace playback
