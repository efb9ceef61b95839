/*
 * Recognises the end of a file from indirect signs: a stop and a drained buffer together, or a
 * playhead that no longer moves.
 */
#include "playback/controllers/stream/EndOfMedia.h"

#include "runtime/app/SystemFacts.h"
#include "runtime/media/MediaStream.h"

namespace playback {

bool EndHandshake::see(Side side)
{
    // Stopped and then drained completes the pair and starts afresh; stopped twice keeps waiting.
    const bool complete = _seen != Side::None && _seen != side;
    _seen = complete ? Side::None : side;
    return complete;
}

void EndCheck::start(std::shared_ptr<const runtime::MediaStream> stream, double durationS, runtime::Callback<> onEnd)
{
    const bool nearEnd = stream->time() > durationS - NEAR_END_S;
    if (!nearEnd || !runtime::SystemFacts::current().versionText.starts_with("WIN"))
        return;
    _stream = std::move(stream);
    _durationS = durationS;
    _onEnd = std::move(onEnd);
    _rearms = 0;
    arm();
}

void EndCheck::cancel()
{
    _timer.cancel();
    _stream.reset();
}

void EndCheck::arm()
{
    _lastTimeS = _stream->time();
    _timer.start(INTERVAL, {this, &EndCheck::check});
}

void EndCheck::check()
{
    const double timeS = _stream->time();
    // Ten rearms make at most eleven checks, about 5 seconds in all, after which it gives up
    // without calling back.
    if (timeS == _lastTimeS || timeS >= _durationS)
        _onEnd();
    else if (_rearms++ < MAX_REARMS)
        arm();
}

} // namespace playback
