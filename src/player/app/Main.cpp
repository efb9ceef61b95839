/*
 * Starts and ends the player with the module. Creation registers the entry object and waits for a
 * stage; arrival on one builds the ApplicationContainer from the stored parameters and bridge, so
 * the shell has to set both before then. The static unload reaches the instance through
 * entryObject and takes it all down again.
 */
#include "player/app/Main.h"

#include "core/Version.h"
#include "playback/model/Version.h"
#include "player/Statics.h"
#include "player/app/ApplicationContainer.h"
#include "runtime/app/Module.h"
#include "runtime/base/Log.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Stage.h"

namespace player {

using runtime::TreeEvent;

namespace {

/// Each loaded instance of the module has one entry object, and statics of its own.
std::weak_ptr<Main> entryObject;

void traceVersions()
{
    static constexpr std::pair<std::string_view, std::string_view> VERSIONS[]{
        {"Vantor Core Version is : ", core::Version::VERSION_STRING},
        {"Dorvak Base Version is : ", playback::Version::VERSION_STRING},
        {"Vantor Common Version is : ", core::common::Version::VERSION_STRING},
        {"Vantor Mobile Version is : ", core::mobile::Version::VERSION_STRING},
        {"Vantor Component Library Version is : ", core::components::Version::VERSION_STRING},
        {"Vantor Version is : ", core::edition::Version::VERSION_STRING},
    };
    for (const auto& [label, version] : VERSIONS)
        runtime::trace(std::string(label).append(version));
}

} // namespace

void Main::unload()
{
    // The weak pointer is cleared first, so a repeated unload finds nothing, and the lock keeps
    // the object alive through the block. The listener is removed because the module may be
    // unloaded before it ever reached a stage.
    if (const auto main = std::exchange(entryObject, {}).lock()) {
        main->removeEventListener(TreeEvent::ADDED_TO_STAGE, {main.get(), &Main::onAddedToStage});
        runtime::release(main->_container);
    }
    // Comes after the container's release, and also runs when no entry object is left.
    resetStatics();
}

std::shared_ptr<PluginsMediator> Main::pluginController() const
{
    return _container ? _container->pluginsMediator() : nullptr;
}

void Main::onCreated()
{
    Sprite::onCreated();
    entryObject = runtime::weak(this);
    addEventListener(TreeEvent::ADDED_TO_STAGE, {this, &Main::onAddedToStage});
    traceVersions();
}

void Main::onAddedToStage()
{
    // Removed at the first arrival, so taking the object off the stage and adding it again does
    // not build a second player.
    removeEventListener(TreeEvent::ADDED_TO_STAGE, {this, &Main::onAddedToStage});
    const auto root = stage();
    if (!root)
        return;
    root->setScaleMode(runtime::ScaleMode::NoScale);
    root->setAlignment(runtime::StageAlignment::TopLeft);

    // It is held before it starts, because the host may unload the module inside the first event.
    _container = runtime::make<ApplicationContainer>(root, runtime::weak(this), _loadParameters, _bridge);
    _container->start();
}

} // namespace player

ORDWYN_MODULE(player::Main, player::Main::unload)
