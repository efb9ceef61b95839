#pragma once

#include "player/kit/ObservableSprite.h"

namespace runtime {
class Stage;
}

namespace player {

struct UIOptions;

/// The player's display layers, bottom first. Each carries its field's name as its display name.
struct Layers {
    using Layer = std::shared_ptr<runtime::Sprite>;

    explicit Layers(runtime::Container& root);

    /// Puts the subtitles under or over the plug-ins, and in mini mode the spinner over the controls.
    void order(const UIOptions& options) const;
    void fitHitArea(const runtime::Stage& stage) const;

    const Layer backgroundContainer;
    const Layer mediaPlayerContainer;
    /// Invisible: it catches the taps and clicks that nothing above it takes.
    const Layer hitAreaContainer;
    const Layer holdingImageContainer;
    const Layer subtitlesContainer;
    const Layer pluginContainer;
    const Layer bufferContainer;
    const std::shared_ptr<ObservableSprite> controlsContainer;
    const Layer ctaContainer;
    const Layer guidanceWarningContainer;
    const Layer guidanceControlsContainer;
    const Layer errorContainer;
    const Layer tooltipsContainer;
};

} // namespace player
