#pragma once

#include <string>

namespace player {

/// The icons' artwork as FXG, in design units.
struct FXG {
    // Shared parts. The two rectangles are frames, which paint nothing but count in an icon's size.
    static const std::string RECT;
    static const std::string RECT_CTA;
    static const std::string SAFFREL_LOGO_XML;
    static const std::string S_PATH;
    static const std::string VOLUME_CONE;
    static const std::string CTA_VOLUME_CONE;
    static const std::string AUDIO_CURVES;
    static const std::string CTA_AUDIO_CURVES;

    // Whole documents.
    static const std::string CTA_VIDEO;
    static const std::string CTA_AUDIO;
    static const std::string CTA_SAFFREL_VIDEO;
    static const std::string CTA_SAFFREL_AUDIO;
    static const std::string PLAY;
    static const std::string SAFFREL_PLAY;
    static const std::string PAUSE;
    static const std::string MUTE;
    static const std::string UNMUTE;
    static const std::string POP_OUT;
    static const std::string EMBED;
    static const std::string SUBTITLES;
    static const std::string TO_FULL_SCREEN;
    static const std::string FROM_FULL_SCREEN;
    static const std::string CHROMECAST;
    static const std::string PADLOCK_LOCKED;
    static const std::string PADLOCK_UNLOCKED;
    static const std::string GUIDANCE;
    static const std::string CLOSE;
    static const std::string BACKSPACE;
    static const std::string TICK;
};

} // namespace player
