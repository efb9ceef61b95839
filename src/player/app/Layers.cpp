/*
 * Creates the player's display layers on a root container and adjusts their stacking and the hit
 * area afterwards. The constructor fixes the initial stack, order swaps single pairs to suit the
 * UI options, and fitHitArea redraws the click surface for the current stage size.
 */
#include "player/app/Layers.h"

#include "player/kit/GraphicsUtil.h"
#include "player/records/UIOptions.h"
#include "runtime/display/Stage.h"

namespace player {

namespace {

constexpr runtime::Colour HIT_AREA_COLOUR = 0xCC0000;

enum class PointerTarget : bool { No, Yes };

template <class Node = runtime::Sprite>
std::shared_ptr<Node> addLayer(runtime::Container& root, std::string_view name, PointerTarget target)
{
    const auto layer = runtime::make<Node>();
    layer->setName(name);
    layer->setTakesPointer(target == PointerTarget::Yes);
    root.addChild(layer);
    return layer;
}

// Swaps the two only when they stand the wrong way round, so repeated calls change nothing. With
// subtitles at index 4 and plug-ins at 5, asking for plug-ins below finds 5 > 4 and exchanges
// them; the layers in between keep their places.
void keepBelow(const Layers::Layer& lower, const Layers::Layer& upper)
{
    const auto root = lower->parent();
    if (root && root->childIndex(lower) > root->childIndex(upper))
        root->swapChildren(lower, upper);
}

} // namespace

// Fields are initialised in the order of their declaration, not of this list, and each new layer
// is added on top. Moving a field in the class therefore changes the stack.
Layers::Layers(runtime::Container& root)
    : backgroundContainer(addLayer(root, "backgroundContainer", PointerTarget::No))
    , mediaPlayerContainer(addLayer(root, "mediaPlayerContainer", PointerTarget::Yes))
    , hitAreaContainer(addLayer(root, "hitAreaContainer", PointerTarget::Yes))
    , holdingImageContainer(addLayer(root, "holdingImageContainer", PointerTarget::No))
    , subtitlesContainer(addLayer(root, "subtitlesContainer", PointerTarget::No))
    , pluginContainer(addLayer(root, "pluginContainer", PointerTarget::No))
    , bufferContainer(addLayer(root, "bufferContainer", PointerTarget::No))
    , controlsContainer(addLayer<ObservableSprite>(root, "controlsContainer", PointerTarget::Yes))
    , ctaContainer(addLayer(root, "ctaContainer", PointerTarget::No))
    , guidanceWarningContainer(addLayer(root, "guidanceWarningContainer", PointerTarget::No))
    , guidanceControlsContainer(addLayer(root, "guidanceControlsContainer", PointerTarget::No))
    , errorContainer(addLayer(root, "errorContainer", PointerTarget::Yes))
    , tooltipsContainer(addLayer(root, "tooltipsContainer", PointerTarget::No))
{
}

void Layers::order(const UIOptions& options) const
{
    if (options.subtitles->position == SubtitleOption::UNDER_PLUGINS)
        keepBelow(subtitlesContainer, pluginContainer);
    else if (options.subtitles->position == SubtitleOption::ABOVE_PLUGINS)
        keepBelow(pluginContainer, subtitlesContainer);

    // Both cases are spelled out so that leaving mini mode undoes the earlier swap.
    if (options.miniMode->enabled)
        keepBelow(controlsContainer, bufferContainer);
    else
        keepBelow(bufferContainer, controlsContainer);
}

void Layers::fitHitArea(const runtime::Stage& stage) const
{
    GraphicsUtil::fillSprite(*hitAreaContainer, stage.stageWidth(), stage.stageHeight(), HIT_AREA_COLOUR, 0);
    hitAreaContainer->setTakesDoubleClicks(stage.displayState() == runtime::DisplayState::FullScreen);
}

} // namespace player
