/*
 * Sends events and errors through one function, which also reports whether the same play is still
 * going on.
 */
#include "playback/controllers/PlaybackControllerBase.h"

#include "playback/errors/ErrorCodes.h"
#include "playback/errors/InternalErrorEvent.h"

namespace playback {

void PlaybackControllerBase::snapToLive()
{
    raise(ErrorCodes::error_2008);
}

bool PlaybackControllerBase::announce(std::string_view type, runtime::Value data)
{
    return send(PlaybackControllerEvent(type, std::move(data)));
}

bool PlaybackControllerBase::raise(std::int32_t code, std::string_view detail)
{
    return send(InternalErrorEvent(code, detail));
}

bool PlaybackControllerBase::send(runtime::Event&& event)
{
    // Both are noted before the dispatch. Afterwards expired() must be tested first, since
    // _playSerial cannot be read once the controller is gone.
    const auto controller = weak_from_this();
    const auto play = _playSerial;
    dispatchEvent(event);
    return !controller.expired() && play == _playSerial;
}

} // namespace playback
