#pragma once

#include "player/kit/FXG.h"
#include "runtime/display/FxgReader.h"

namespace player {

/// Each call builds a new icon, white and at its design size, for the caller to scale and recolour.
struct IconsUtil {
    using Icon = std::shared_ptr<runtime::Sprite>;

    static Icon CTA_VIDEO() { return runtime::readFxg(FXG::CTA_VIDEO); }
    static Icon CTA_AUDIO() { return runtime::readFxg(FXG::CTA_AUDIO); }
    static Icon CTA_SAFFREL_VIDEO() { return runtime::readFxg(FXG::CTA_SAFFREL_VIDEO); }
    static Icon CTA_SAFFREL_AUDIO() { return runtime::readFxg(FXG::CTA_SAFFREL_AUDIO); }
    static Icon PLAY() { return runtime::readFxg(FXG::PLAY); }
    static Icon SAFFREL_PLAY() { return runtime::readFxg(FXG::SAFFREL_PLAY); }
    static Icon PAUSE() { return runtime::readFxg(FXG::PAUSE); }
    /// The sound is on; a press mutes it.
    static Icon MUTE() { return runtime::readFxg(FXG::MUTE); }
    static Icon UNMUTE() { return runtime::readFxg(FXG::UNMUTE); }
    static Icon POP_OUT() { return runtime::readFxg(FXG::POP_OUT); }
    static Icon EMBED() { return runtime::readFxg(FXG::EMBED); }
    /// Its letter is a hole.
    static Icon SUBTITLES() { return runtime::readFxg(FXG::SUBTITLES); }
    static Icon TO_FULL_SCREEN() { return runtime::readFxg(FXG::TO_FULL_SCREEN); }
    static Icon FROM_FULL_SCREEN() { return runtime::readFxg(FXG::FROM_FULL_SCREEN); }
    static Icon CHROMECAST() { return runtime::readFxg(FXG::CHROMECAST); }
    static Icon PADLOCK_LOCKED() { return runtime::readFxg(FXG::PADLOCK_LOCKED); }
    static Icon PADLOCK_UNLOCKED() { return runtime::readFxg(FXG::PADLOCK_UNLOCKED); }
    /// Red and white, so not for recolouring.
    static Icon GUIDANCE() { return runtime::readFxg(FXG::GUIDANCE); }
    static Icon CLOSE() { return runtime::readFxg(FXG::CLOSE); }
    static Icon BACKSPACE() { return runtime::readFxg(FXG::BACKSPACE); }
    /// White and dark, so not for recolouring.
    static Icon TICK() { return runtime::readFxg(FXG::TICK); }

    /// For the call to action, with or without the service's own mark.
    static Icon getCTA(bool saffrel, bool audio)
    {
        if (saffrel)
            return audio ? CTA_SAFFREL_AUDIO() : CTA_SAFFREL_VIDEO();
        return audio ? CTA_AUDIO() : CTA_VIDEO();
    }
};

} // namespace player
