/*
 * Fronts two objects: _core, made once in onCreated, and _session, replaced with each new
 * playlist. Volume, pause points and the picture's box go to the core and work without a session,
 * while the transport calls go to the session. onCreated has to run before the other methods,
 * since they use _core without a check. Joining the stage then connects the throttle and
 * full-screen events, and destroy undoes it all.
 */
#include "playback/base/DorvakBase.h"

#include "playback/base/VolumeHelper.h"
#include "playback/base/WyvelReporter.h"
#include "playback/base/session/PlaybackSession.h"
#include "playback/model/PlaylistOptions.h"
#include "runtime/display/Stage.h"

#include <cmath>

namespace playback {

// A listener may replace the session, or drop the player itself, in the middle of any call. So whatever is called
// is held by a copy of its pointer, and is the last thing that the method touches.

void DorvakBase::onCreated()
{
    Sprite::onCreated();
    _core = std::make_shared<PlayerCore>(runtime::shared(this));
    // Held weakly, so that the player does not keep itself alive through its own member.
    _ownEvents = core::EventHandler(runtime::weak(this));
    _ownEvents.add(runtime::TreeEvent::ADDED_TO_STAGE, {this, &DorvakBase::onAddedToStage});
}

std::shared_ptr<runtime::DisplayObject> DorvakBase::displayObject()
{
    return runtime::shared(this);
}

double DorvakBase::floatVolume() const
{
    return _core->data.volume();
}

void DorvakBase::setFloatVolume(double volume)
{
    if (std::isnan(volume))
        return;
    _core->data.setVolume(VolumeHelper::clampVolumeFloat(volume));
    // Storing the level is not enough; this step puts it into effect, as it does in setMute.
    _core->applyVolume();
}

PauseList DorvakBase::pauseAt() const
{
    return _core->slot.pauseAt();
}

void DorvakBase::setPauseAt(PauseList pauseAt)
{
    _core->slot.setPauseAt(std::move(pauseAt));
}

bool DorvakBase::mute() const
{
    return _core->data.mute();
}

void DorvakBase::setMute(bool mute)
{
    // An unchanged value is not stored again, but the volume is applied in either case.
    if (mute != _core->data.mute())
        _core->data.setMute(mute);
    _core->applyVolume();
}

unsigned DorvakBase::volume() const
{
    return VolumeHelper::getVolumeAsUint(floatVolume());
}

void DorvakBase::setVolume(unsigned level)
{
    // Both volume scales share the one fraction kept in the core, so volume() converts it back on
    // each read and nothing has to be kept in step.
    setFloatVolume(VolumeHelper::clampVolumeLevel(level));
}

// Without a session the request is dropped, not saved for the next one. The same holds for the
// other transport calls down to setPlaybackQuality.
void DorvakBase::pause()
{
    if (const auto session = _session)
        session->pause();
}

void DorvakBase::play(double startTimeS)
{
    if (const auto session = _session)
        session->play(startTimeS);
}

void DorvakBase::seekTo(double timeS)
{
    if (const auto session = _session)
        session->seekTo(timeS);
}

void DorvakBase::snapToLive()
{
    if (const auto session = _session)
        session->snapToLive();
}

void DorvakBase::stop()
{
    if (const auto session = _session)
        session->stop();
}

void DorvakBase::setPlaybackQuality(int quality)
{
    if (const auto session = _session)
        session->setPlaybackQuality(quality);
}

void DorvakBase::setPlayOptions(std::string_view url, std::shared_ptr<PlaylistOptions> options)
{
    // The returned pointer lives until the statement ends, so the new session survives openUrl
    // even if a listener replaces it meanwhile. The two methods below rely on the same.
    replaceSession(std::move(options))->openUrl(url);
}

void DorvakBase::setPlaylist(const runtime::XmlNode& document, std::shared_ptr<PlaylistOptions> options)
{
    replaceSession(std::move(options))->openDocument(document);
}

void DorvakBase::setPlaylistObject(
    const runtime::Value& object, std::shared_ptr<PlaylistOptions> options, int startItemIndex)
{
    replaceSession(std::move(options))->openObject(object, startItemIndex);
}

std::shared_ptr<PlaylistOptions> DorvakBase::getPlaylistOptions() const
{
    return _session ? _session->options() : nullptr;
}

void DorvakBase::setPosition(double x, double y)
{
    _core->slot.setPosition(x, y);
}

void DorvakBase::setSize(int width, int height)
{
    _core->slot.setSize(width, height);
}

double DorvakBase::x() const
{
    return _core->slot.box().x;
}

void DorvakBase::setX(double x)
{
    // The slot takes both coordinates at once, so the other one is read back from the box and
    // passed along unchanged.
    setPosition(x, y());
}

double DorvakBase::y() const
{
    return _core->slot.box().y;
}

void DorvakBase::setY(double y)
{
    setPosition(x(), y);
}

double DorvakBase::width() const
{
    return _core->slot.box().width;
}

void DorvakBase::setWidth(double width)
{
    // Sizes are whole numbers here: a width of 640.7 becomes 640. The height goes through the same
    // conversion, although only the width was given.
    setSize(runtime::toInt32(width), runtime::toInt32(height()));
}

double DorvakBase::height() const
{
    return _core->slot.box().height;
}

void DorvakBase::setHeight(double height)
{
    setSize(runtime::toInt32(width()), runtime::toInt32(height));
}

void DorvakBase::wyvelReportAction(
    std::string_view actionType, std::string_view controlId, const runtime::Value& labels)
{
    if (const auto bridge = _core->reporters->analytics())
        bridge->userAction(actionType, controlId, labels);
}

void DorvakBase::destroy()
{
    // The listeners go first, so that events raised while the rest is torn down do not come back
    // into this object. The session follows, ahead of the core that it was built on.
    _ownEvents.removeAllListeners();
    _stageEvents.removeAllListeners();
    runtime::release(_session);
    _core->destroy();
}

std::shared_ptr<PlaybackSession> DorvakBase::replaceSession(std::shared_ptr<PlaylistOptions> options)
{
    // The old session is released before the next one is built on the same core. Null options
    // become a default object, so a session is not given null.
    runtime::release(_session);
    _session =
        runtime::make<PlaybackSession>(_core, options ? std::move(options) : std::make_shared<PlaylistOptions>());
    return _session;
}

void DorvakBase::onAddedToStage()
{
    // Drops the ADDED_TO_STAGE subscription, so this runs once, and the emptied handler is then
    // used again for the throttle events.
    _ownEvents.removeAllListeners();
    _ownEvents.add(runtime::ThrottleEvent::THROTTLE, {this, &DorvakBase::onThrottle});
    // Done here and not in onCreated, because the stage is known only from this point.
    _stageEvents = core::EventHandler(stage());
    _stageEvents.add(runtime::FullScreenEvent::FULL_SCREEN, {this, &DorvakBase::onFullScreen});
}

void DorvakBase::onFullScreen()
{
    // Checks the state because only entering full screen is reported, not leaving it. The stage is
    // null once the sprite has been taken off it.
    if (const auto screen = stage(); screen && screen->displayState() == runtime::DisplayState::FullScreen)
        _core->reporters->pageStats()->reportFullscreen();
}

void DorvakBase::onThrottle(const runtime::ThrottleEvent& notice)
{
    _core->slot.mediaController().throttlingState = notice.state();
}

} // namespace playback
