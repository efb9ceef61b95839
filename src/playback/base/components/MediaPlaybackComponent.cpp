/*
 * Drives one playback controller at a time, and a video player for its picture. Playing a
 * connection makes or reuses the controller; a successful connect builds a hidden video player,
 * metadata corrects its aspect ratio, and the media's start reveals it. The controller's events go
 * on to this component's own listeners. Any of those may call `destroy`, so a handler dispatches
 * last or tests the video player again afterwards. The box and the media size are kept here, ready
 * for a picture that is made later.
 */
#include "playback/base/components/MediaPlaybackComponent.h"

#include "playback/base/components/MediaPlaybackComponentEvent.h"
#include "playback/base/components/PortalBitrateRestrictor.h"
#include "playback/base/components/StageVideoDisplay.h"
#include "playback/base/components/VideoPlayer.h"
#include "playback/controllers/PlaybackControllerEvent.h"
#include "playback/controllers/PlaybackControllerFactory.h"
#include "playback/errors/InternalErrorEvent.h"
#include "playback/model/PlaylistOptions.h"
#include "runtime/app/SystemFacts.h"

namespace playback {

namespace {

// Sent on untouched. CONNECT_SUCCESS, META_DATA and MEDIA_STARTED are left out because their
// handlers dispatch them; listed here as well, they would reach listeners twice.
constexpr std::string_view PASSED_ON[] = {
    PlaybackControllerEvent::CONNECT_ATTEMPT,
    PlaybackControllerEvent::PAUSED,
    PlaybackControllerEvent::STOPPED,
    PlaybackControllerEvent::RESUMED,
    PlaybackControllerEvent::SEEK,
    PlaybackControllerEvent::SEEK_NOTIFY,
    PlaybackControllerEvent::SEEK_FAILED,
    PlaybackControllerEvent::BYTES_LOADED_COMPLETE,
    PlaybackControllerEvent::PROGRESS_EVENT,
    PlaybackControllerEvent::BUFFER_EMPTY,
    PlaybackControllerEvent::BUFFER_FULL,
    PlaybackControllerEvent::MEDIA_COMPLETE,
    PlaybackControllerEvent::SWITCH_COMPLETE,
    PlaybackControllerEvent::SWITCH_FAILED,
    PlaybackControllerEvent::VOLUME_CHANGE,
    PlaybackControllerEvent::FORCE_REDRAW_REQUEST,
    InternalErrorEvent::ERROR,
};

} // namespace

MediaPlaybackComponent::MediaPlaybackComponent(double x, double y, double width, double height,
    std::weak_ptr<runtime::Container> videoHolder, std::shared_ptr<const PlaylistOptions> options,
    ConnectionList supplierConnections)
    : _box{x, y, width, height}
    , _videoHolder(std::move(videoHolder))
    , _options(std::move(options))
    , _supplierConnections(std::move(supplierConnections))
{
}

template <class... Parameters, class... Arguments>
void MediaPlaybackComponent::forward(void (IPlaybackController::*operation)(Parameters...), Arguments&&... arguments)
{
    // A listener may release the controller in the middle of the call.
    if (const auto controller = _controller)
        (*controller.*operation)(std::forward<Arguments>(arguments)...);
}

double MediaPlaybackComponent::volume() const
{
    return _controller ? _controller->volume() : runtime::NaN;
}

void MediaPlaybackComponent::setVolume(double volume)
{
    forward(&IPlaybackController::setVolume, volume);
}

void MediaPlaybackComponent::setPauseAt(PauseList pauseAt)
{
    // Kept as well as forwarded: a list set before the first play, or before a change of supplier,
    // is given to the new controller when that is made.
    _pauseAt = std::move(pauseAt);
    forward(&IPlaybackController::setPauseAt, _pauseAt);
}

void MediaPlaybackComponent::pause()
{
    forward(&IPlaybackController::pause);
}

void MediaPlaybackComponent::resume()
{
    forward(&IPlaybackController::resume);
}

void MediaPlaybackComponent::seekTo(double offsetS)
{
    forward(&IPlaybackController::seekTo, offsetS);
}

void MediaPlaybackComponent::snapToLive()
{
    forward(&IPlaybackController::snapToLive);
}

void MediaPlaybackComponent::stop()
{
    forward(&IPlaybackController::stop);
}

void MediaPlaybackComponent::switchSupplierConnection(std::shared_ptr<runtime::PlayOptions> options)
{
    forward(&IPlaybackController::switchSupplierConnection, std::move(options));
}

void MediaPlaybackComponent::playSupplierConnection(
    std::shared_ptr<SupplierConnection> connection, std::string_view supplier, double offsetS)
{
    // Stored before the controller starts, because CONNECT_SUCCESS may arrive inside the play
    // call, and `show` reads these sizes.
    _mediaWidth = connection->width;
    _mediaHeight = connection->height;
    // Playing supplier "a" twice keeps the controller, and then playing "b" replaces it. After
    // `destroy` there is no controller, so even the same name makes a new one.
    if (!_controller || supplier != _supplier) {
        takeController(PlaybackControllerFactory::createPlaybackControllerFromSupplier(
            supplier, _audio, connection->isProgressive));
        // The loop option is read only for a new controller, so options that are set later do not
        // change the loop of a running one.
        _controller->setLoop(options().loop);
        _controller->setPauseAt(_pauseAt);
        _supplier = supplier;
    }
    // Outside the branch, since a reused controller must also learn of a changed audio flag.
    _controller->setAudio(_audio);
    forward(&IPlaybackController::playSupplierConnection, std::move(connection), offsetS);
}

void MediaPlaybackComponent::switchToSupplierConnection(
    std::shared_ptr<SupplierConnection> connection, std::string_view, double offsetS)
{
    // The next item may have another size, and a connect during the switch would build its picture
    // from these.
    _mediaWidth = connection->width;
    _mediaHeight = connection->height;
    forward(&IPlaybackController::switchToSupplierConnection, std::move(connection), offsetS);
}

core::EventHandler& MediaPlaybackComponent::takeController(std::shared_ptr<IPlaybackController> controller)
{
    // The last controller must be gone before the member and its event handler are overwritten, or
    // its listeners would no longer be removed through that handler.
    releaseController();
    _controller = std::move(controller);
    _controllerEvents = core::EventHandler(_controller);
    _controllerEvents.add(PlaybackControllerEvent::CONNECT_SUCCESS, {this, &MediaPlaybackComponent::onConnectSuccess});
    _controllerEvents.add(PlaybackControllerEvent::META_DATA, {this, &MediaPlaybackComponent::onMetaData});
    _controllerEvents.add(PlaybackControllerEvent::MEDIA_STARTED, {this, &MediaPlaybackComponent::onMediaStarted});
    for (const auto type : PASSED_ON)
        _controllerEvents.add(type, relay());
    // A subclass can add listeners of its own here. They are removed together with the others when
    // the controller is released.
    return _controllerEvents;
}

void MediaPlaybackComponent::releaseController()
{
    // Listeners go first, so whatever the controller sends while it is being destroyed reaches
    // nobody.
    _controllerEvents.removeAllListeners();
    runtime::release(_controller);
}

void MediaPlaybackComponent::onConnectSuccess(PlaybackControllerEvent& event)
{
    // Without connection data there is no new picture, but the event still goes out. The picture
    // comes before the dispatch, so a listener that moves or resizes the component already acts on
    // it.
    if (const auto& connection = event.connectionData())
        show(*connection->netStream);
    dispatchEvent(event);
}

void MediaPlaybackComponent::onMetaData(PlaybackControllerEvent& event)
{
    dispatchEvent(event);
    // Tested after the dispatch, since a listener may have destroyed the component and released
    // the player with it.
    if (_videoPlayer)
        _videoPlayer->updateVideoAspectRatio(event.metaData()->width, event.metaData()->height);
}

void MediaPlaybackComponent::onMediaStarted(PlaybackControllerEvent& event)
{
    if (_videoPlayer)
        _videoPlayer->setVisible(true);
    dispatchEvent(event);
}

void MediaPlaybackComponent::show(const runtime::MediaStream& stream)
{
    // Each connect that brings connection data gets a fresh player, so the last one has to leave
    // the video holder first.
    runtime::release(_videoPlayer);
    _videoPlayer = runtime::make<VideoPlayer>(createVideoDisplay(), _videoHolder);
    placePicture();
    // Hidden until MEDIA_STARTED. Place, size and aspect ratio are all set before the stream is
    // attached.
    _videoPlayer->setVisible(false);
    _videoPlayer->updateVideoAspectRatio(_mediaWidth, _mediaHeight);
    _videoPlayer->play(stream);
}

std::shared_ptr<IVideoDisplay> MediaPlaybackComponent::createVideoDisplay() const
{
    // The holder is not owned and may be gone. Stage video needs its stage, so without a holder
    // the simple display is used even when stage video was requested.
    const auto holder = _videoHolder.lock();
    if (holder && isStageVideoRequested())
        return runtime::make<StageVideoDisplay>(holder->stage(), options().maintainAspectRatio);
    return runtime::make<SimpleVideoDisplay>(options().maintainAspectRatio);
}

bool MediaPlaybackComponent::isStageVideoRequested() const
{
    return _options && _options->enableStageVideo && runtime::SystemFacts::current().cpuArchitecture != "PowerPC";
}

void MediaPlaybackComponent::setPosition(double x, double y)
{
    _box.x = x;
    _box.y = y;
    placePicture();
}

void MediaPlaybackComponent::setSize(double width, double height)
{
    _box.width = width;
    _box.height = height;
    placePicture();
    // Only a resize does this, because the cap depends on the width and not on the position.
    applyWidthCap();
}

void MediaPlaybackComponent::placePicture()
{
    // The box is already stored by now, and `show` calls this again once there is a player.
    if (!_videoPlayer)
        return;
    _videoPlayer->setPosition(_box.x, _box.y);
    _videoPlayer->setSize(_box.width, _box.height);
}

void MediaPlaybackComponent::applyWidthCap()
{
    const int index = PortalBitrateRestrictor::getPortalBitrateIndex(_box.width, _supplierConnections);
    // No event goes out for a NaN width or an empty ladder. With widths 320, 640 and 1280, a box
    // 700 wide sends index 1.
    if (index != PortalBitrateRestrictor::NO_INDEX)
        dispatchEvent(MediaPlaybackComponentEvent(MediaPlaybackComponentEvent::PORTAL_BITRATE_INDEX, index));
}

const PlaylistOptions& MediaPlaybackComponent::options() const
{
    // Static, because a reference is returned and must outlive the call.
    static const PlaylistOptions defaults;
    return _options ? *_options : defaults;
}

void MediaPlaybackComponent::setPlaylistOptions(std::shared_ptr<const PlaylistOptions> options)
{
    _options = std::move(options);
}

void MediaPlaybackComponent::destroy()
{
    // The controller goes first, so that none of its events finds the rest half gone.
    releaseController();
    runtime::release(_videoPlayer);
    _options = nullptr;
    // With an empty ladder, a later resize sends no bitrate index.
    _supplierConnections.clear();
}

} // namespace playback
