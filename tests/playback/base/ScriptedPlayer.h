/*
 * Puts a player before a scripted origin and a virtual clock, so that a test publishes items,
 * moves time and reads the recorded events.
 */
#pragma once

#include "playback/base/DorvakBase.h"
#include "playback/fixtures/PlayerRecorder.h"
#include "playback/model/PlaylistOptions.h"
#include "support/ScriptedOrigin.h"
#include "support/TestDeployment.h"
#include "support/VirtualTime.h"

namespace playback::fixtures {

/// A base player in a scripted world.
struct ScriptedPlayer {
    ScriptedPlayer() { options->mediationUrl = origin.mediationUrl(); }

    void load(const std::vector<support::ScriptedItem>& items = {{}})
    {
        player->setPlayOptions(origin.publish(items), options);
        clock.settle();
    }

    /// Leaves the first item playing, and the events so far forgotten.
    void start(const std::vector<support::ScriptedItem>& items = {{}}, double startTimeS = runtime::NaN)
    {
        load(items);
        player->play(startTimeS);
        clock.advance(2s);
        events.take();
    }

    /// Null while there is none.
    std::shared_ptr<runtime::DisplayObject> component() const
    {
        // The component is taken to be the second child, so one child alone counts as having none.
        return player->childCount() > 1 ? player->childAt(1) : nullptr;
    }

    // Members are built in this order and destroyed in reverse, so origin goes before the http it
    // was given, and events before the player it was made from.
    support::VirtualTime clock;
    support::TestDeployment deployment;
    support::ScriptedHttp http;
    support::ScriptedOrigin origin{http};
    std::shared_ptr<PlaylistOptions> options = std::make_shared<PlaylistOptions>();
    std::shared_ptr<DorvakBase> player = runtime::make<DorvakBase>();
    PlayerRecorder events{*player};
};

} // namespace playback::fixtures
