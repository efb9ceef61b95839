#include "playback/base/session/PlayerCore.h"

#include "playback/base/DorvakBaseEvents.h"

#include <cmath>

namespace playback {

PlayerCore::PlayerCore(const std::shared_ptr<runtime::Container>& player)
    : busy(player)
    , slot(player)
    , reporters(runtime::make<Reporters>(player))
    , _player(player)
{
}

void PlayerCore::announce(runtime::Event&& event) const
{
    if (const auto player = _player.lock())
        player->dispatchEvent(event);
}

void PlayerCore::announceVolume() const
{
    announce(DorvakBaseVolumeEvent(DorvakBaseVolumeEvent::VOLUME_CHANGE, data.volume()));
}

void PlayerCore::applyVolume() const
{
    // A component that has no volume yet would lose this one. It is given it once it has connected.
    if (const auto component = slot.component(); component && !std::isnan(component->volume()))
        component->setVolume(data.volume());
    else
        announceVolume();
}

void PlayerCore::destroy()
{
    slot.destroy();
    reporters->destroy();
    busy.destroy();
    data.restoreDefaults();
}

} // namespace playback
