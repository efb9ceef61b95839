#pragma once

#include "playback/Statics.h"
#include "playback/base/DorvakBase.h"
#include "playback/model/PlaylistOptions.h"
#include "support/ScriptedOrigin.h"
#include "support/VirtualTime.h"

namespace fuzz {

/// A base player in a scripted world in which every server has every stream. It needs a deployment.
struct Viewing {
    Viewing()
    {
        options->mediationUrl = origin.mediationUrl();
        options->enableWyvelReporting = true;
        origin.media.server().serves({.durationS = 2});
    }

    ~Viewing()
    {
        player->destroy();
        playback::resetStatics();
    }

    /// Plays what has been loaded, seeks, and goes on into the next item.
    void watch()
    {
        clock.settle();
        player->play();
        clock.advance(1s);
        player->seekTo(1);
        clock.advance(3s);
    }

    support::VirtualTime clock;
    support::ScriptedHttp http;
    support::ScriptedOrigin origin{http};
    std::shared_ptr<playback::PlaylistOptions> options = std::make_shared<playback::PlaylistOptions>();
    std::shared_ptr<playback::DorvakBase> player = runtime::make<playback::DorvakBase>();
};

} // namespace fuzz
