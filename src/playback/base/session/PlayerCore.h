#pragma once

#include "playback/base/BusyStatusDispatcher.h"
#include "playback/base/session/ComponentSlot.h"
#include "playback/base/session/Reporters.h"
#include "playback/model/SessionData.h"

namespace playback {

/// What lasts as long as the base player, and is shared by its face and each of its sessions in turn.
class PlayerCore {
public:
    explicit PlayerCore(const std::shared_ptr<runtime::Container>& player);

    SessionData data;
    BusyStatusDispatcher busy;
    ComponentSlot slot;
    const std::shared_ptr<Reporters> reporters;

    /// Dispatches the event on the player.
    void announce(runtime::Event&& event) const;
    void announceVolume() const;
    /// Makes the volume in `data` heard and announced.
    void applyVolume() const;

    void destroy();

private:
    std::weak_ptr<runtime::EventDispatcher> _player;
};

} // namespace playback
