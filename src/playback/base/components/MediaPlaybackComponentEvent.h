#pragma once

#include "runtime/base/Event.h"

namespace playback {

class MediaPlaybackComponentEvent final : public runtime::Event {
public:
    /// The picture was resized. Only the normal component sends it: the adaptive one caps its own controller.
    static constexpr std::string_view PORTAL_BITRATE_INDEX = "mediaPlaybackComponentEvent.onPortalBitrateIndex";

    MediaPlaybackComponentEvent(std::string_view type, int data)
        : Event(type)
        , _data(data)
    {
    }

    /// The index of the last of the supplier's connections that suits the picture's width.
    int data() const { return _data; }

private:
    int _data;
};

} // namespace playback
