/*
 * Connects a session to the playback component in its slot and turns what the component reports
 * into state changes, busy reasons, page statistics, analytics calls and events on the player.
 * listenToComponent binds the handlers, and from then on control comes from the component. The
 * handlers share `_core->data`, above all its `currentTime`, which onProgress keeps current and
 * the other handlers read. Work that belongs to one item goes through `_itemSteps`, the runner
 * that endItem interrupts, so the order of the steps in each handler matters.
 */
#include "playback/base/DorvakBaseEvents.h"
#include "playback/base/WyvelReporter.h"
#include "playback/base/components/MediaPlaybackComponentEvent.h"
#include "playback/base/session/PlaybackSession.h"
#include "playback/connection/ConnectionProvider.h"
#include "playback/controllers/PlaybackControllerEvent.h"
#include "playback/errors/InternalErrorEvent.h"
#include "playback/model/MediaContainerUtils.h"

#include <cmath>

namespace playback {

// Binds to whichever component is in the slot at the time of the call, so renewComponent calls it
// after the slot has been renewed. releaseComponent takes the listeners off again.
void PlaybackSession::listenToComponent()
{
    using Report = PlaybackControllerEvent;
    _componentEvents = core::EventHandler(_core->slot.component());
    auto& events = _componentEvents;

    events.add(Report::CONNECT_ATTEMPT, {this, &PlaybackSession::onConnectAttempt});
    events.add(Report::CONNECT_SUCCESS, {this, &PlaybackSession::onConnectSuccess});
    events.add(Report::MEDIA_STARTED, {this, &PlaybackSession::onMediaStarted});
    events.add(Report::PAUSED, {this, &PlaybackSession::onPaused});
    events.add(Report::RESUMED, {this, &PlaybackSession::onResumed});
    events.add(Report::STOPPED, {this, &PlaybackSession::onStopped});
    events.add(Report::MEDIA_COMPLETE, {this, &PlaybackSession::onMediaComplete});
    events.add(Report::SEEK, {this, &PlaybackSession::onSeek});
    events.add(Report::SEEK_NOTIFY, {this, &PlaybackSession::onSeekComplete});
    events.add(Report::SEEK_FAILED, {this, &PlaybackSession::onSeekFailed});
    events.add(Report::BUFFER_EMPTY, {this, &PlaybackSession::onBufferEmpty});
    events.add(Report::BUFFER_FULL, {this, &PlaybackSession::onBufferFull});
    events.add(Report::VOLUME_CHANGE, {this, &PlaybackSession::onVolumeChange});
    events.add(Report::META_DATA, {this, &PlaybackSession::onMetaData});
    events.add(Report::PROGRESS_EVENT, {this, &PlaybackSession::onProgress});
    events.add(Report::BYTES_LOADED_COMPLETE, {this, &PlaybackSession::onDownloadComplete});
    events.add(Report::INFO, {this, &PlaybackSession::onInfo});
    events.add(Report::SWITCH_COMPLETE, {this, &PlaybackSession::onSwitchComplete});
    events.add(Report::SWITCH_FAILED, {this, &PlaybackSession::onSwitchFailed});
    events.add(Report::FORCE_REDRAW_REQUEST, {this, [this] { _core->slot.nudge(); }});
    events.add(MediaPlaybackComponentEvent::PORTAL_BITRATE_INDEX, {this, &PlaybackSession::onPortalBitrateIndex});
    events.add(InternalErrorEvent::ERROR, {this, &PlaybackSession::onComponentError});

    // These four reports change nothing in the session, so they need no handler and go out under a
    // media event type without their data.
    passOn(Report::SNAPPED_TO_LIVE, DorvakBaseMediaEvent::MEDIA_SNAPPED_TO_LIVE);
    passOn(Report::NOT_LIVE, DorvakBaseMediaEvent::MEDIA_NOT_LIVE);
    passOn(Report::LIVE_STALL, DorvakBaseMediaEvent::MEDIA_LIVE_STALL);
    passOn(Report::LIVE_RESUME, DorvakBaseMediaEvent::MEDIA_LIVE_RESUME);
}

// The listener keeps a view of `mediaEventType`, not a copy of its text, so the text must live at
// least as long as the listener. The callers pass event type constants.
void PlaybackSession::passOn(std::string_view componentType, std::string_view mediaEventType)
{
    _componentEvents.add(componentType, {this, [this, mediaEventType] { announceMedia(mediaEventType); }});
}

// Also called directly by startConnection when the component is kept. The statistics get the
// container first, so that the attempt is counted for the right item.
void PlaybackSession::onConnectAttempt()
{
    pageStats()->setMediaContainer(_container);
    pageStats()->reportNetConnectionAttempted();
}

void PlaybackSession::onMediaStarted()
{
    // A reference and not a copy, so each step below reads the position as it is when that step
    // runs.
    const auto& positionS = _core->data.currentTime;
    // Media that starts proves that the network is back, and carryOnAfterLoss fails over on a
    // single loss only while this flag is clear.
    _networkTimedOut = false;
    fillItemInfo();
    _itemSteps.run(
        [&] {
            _core->announce(DorvakBasePlaylistItemEvent(DorvakBasePlaylistItemEvent::CURRENT_ITEM_INFO, _itemInfo));
        },
        [&] {
            if (MediaContainerUtils::removeUnusedProtocols(*_container))
                _connections->resetFailoverIndexOnProtocolSwitch();
            pageStats()->reportContentStarted();
        },
        [&] {
            tellAnalytics(&WyvelReporter::setMediaBitrate, connection().bitrate);
            // A NaN position also fails the comparison and is reported as 0. That is the usual
            // case for a new item, as endItem leaves NaN behind, while a position of 42 is
            // reported as 42.
            tellAnalytics(&WyvelReporter::playResume, positionS > 0 ? positionS : 0);
            _states.setState(PlayerStates::PLAYING_STATE);
            // Takes back the reason that startConnection set for this attempt.
            _core->busy.removeBusyStatusReason(BusyStatusReasons::PLAYBACK_INITIALISING);
        },
        [&] {
            announceMedia(DorvakBaseMediaEvent::MEDIA_STARTED, runtime::Value::record({{"resumeTime", positionS}}));
        });
}

// Fills the shared `_itemInfo` in place. It has to run before CURRENT_ITEM_INFO is announced, and
// it needs a chosen connection as well as a container.
void PlaybackSession::fillItemInfo()
{
    auto& info = *_itemInfo;
    info.isLive = item().isLive;
    info.identifier = item().identifier;
    info.duration = item().duration;
    info.isLiveRewind = item().isLiveRewind;
    info.availabilityClass = item().availabilityClass;
    info.kind = item().kind;
    info.simulcast = item().simulcast;
    // A connection without a transfer format is described by its protocol instead, so an empty
    // format with the protocol "http" gives "http".
    info.transferFormat = connection().transferFormat.empty() ? connection().protocol : connection().transferFormat;
    info.captionsUrl = _container->captionsURL;
    info.mediatorIdentifer = _container->mediatorIdentifer;
}

void PlaybackSession::onPaused()
{
    tellAnalytics(&WyvelReporter::pause, _core->data.currentTime);
    // While this state holds, tellAnalyticsIfPlaying stays silent, so a seek or a refilled buffer
    // during a pause is not reported as playing.
    _states.setState(PlayerStates::PAUSE_STATE);
    announceMedia(DorvakBaseMediaEvent::MEDIA_PAUSE);
}

void PlaybackSession::onResumed()
{
    // Taking the restart time also clears it, so one request leads to one seek. NaN means that no
    // restart was asked for.
    const auto restartS = std::exchange(_core->data.restartMediaTime, runtime::NaN);
    const bool restarts = !std::isnan(restartS);
    _states.setState(PlayerStates::PLAYING_STATE);
    // With a restart time of 120, listeners first hear of the resume, then the seek to 120 begins,
    // and analytics is told 120. Analytics cannot use `currentTime` in that case, because it may
    // still hold the position from before the seek.
    _itemSteps.run([&] { announceMedia(DorvakBaseMediaEvent::MEDIA_RESUMED); },
        [&] {
            if (restarts)
                seekTo(restartS);
        },
        [&] { tellAnalytics(&WyvelReporter::playResume, restarts ? restartS : _core->data.currentTime); });
}

void PlaybackSession::onStopped()
{
    if (_states.canStop())
        reportStop(false);
}

// Ending the item comes last because endItem moves the playlist on and may start the next item,
// while both reports concern the one that has just finished.
void PlaybackSession::onMediaComplete()
{
    _itemSteps.run([&] { pageStats()->reportMediaComplete(); },
        [&] { announceMedia(DorvakBaseMediaEvent::MEDIA_COMPLETE); }, [&] { endItem(true); });
}

// The SEEKING reason set here is taken back by endSeek, whether the seek succeeds or fails.
void PlaybackSession::onSeek(const PlaybackControllerEvent& event)
{
    _itemSteps.run([&] { pageStats()->reportMediaSeeking(); },
        [&] { announceMedia(DorvakBaseMediaEvent::MEDIA_SEEK_STARTED, event.data()); },
        [&] { _core->busy.replaceBusyStatusReason(BusyStatusReasons::SEEKING); });
}

void PlaybackSession::onSeekComplete()
{
    tellAnalyticsIfPlaying();
    endSeek(DorvakBaseMediaEvent::MEDIA_SEEK_COMPLETE);
}

void PlaybackSession::onSeekFailed()
{
    endSeek(DorvakBaseMediaEvent::MEDIA_SEEK_FAILED);
}

// The busy reason goes before the outcome is announced, so listeners to either outcome no longer
// find the player busy with the seek.
void PlaybackSession::endSeek(std::string_view outcome)
{
    _itemSteps.run([&] { pageStats()->reportSeekRequested(); },
        [&] { _core->busy.removeBusyStatusReason(BusyStatusReasons::SEEKING); }, [&] { announceMedia(outcome); });
}

// The BUFFER_EMPTY reason stays until onBufferFull removes it or the busy status is reset as a
// whole.
void PlaybackSession::onBufferEmpty()
{
    tellAnalytics(&WyvelReporter::buffering, _core->data.currentTime);
    _itemSteps.run([&] { pageStats()->reportMediaBuffering(); },
        [&] { _core->busy.addBusyStatusReason(BusyStatusReasons::BUFFER_EMPTY); });
}

void PlaybackSession::onBufferFull()
{
    tellAnalyticsIfPlaying();
    _itemSteps.run([&] { pageStats()->reportMediaBufferingComplete(); },
        [&] { _core->busy.removeBusyStatusReason(BusyStatusReasons::BUFFER_EMPTY); });
}

// Any state other than PAUSE_STATE counts as playing here, including the states before playback
// has begun.
void PlaybackSession::tellAnalyticsIfPlaying() const
{
    if (!isIn(PlayerStates::PAUSE_STATE))
        tellAnalytics(&WyvelReporter::playResume, _core->data.currentTime);
}

// PlayerCore::applyVolume makes no announcement of its own when it hands the volume to a
// component. It is made here, once the component reports the change and its volume has been
// stored.
void PlaybackSession::onVolumeChange()
{
    _core->data.setVolume(_core->slot.component()->volume());
    tellAnalytics(&WyvelReporter::setVolume, _core->data.volume());
    _core->announceVolume();
}

void PlaybackSession::onMetaData(const PlaybackControllerEvent& event)
{
    const auto metaData = event.metaData();
    // A stream that does not state its bitrate gets that of its connection. The value is written
    // into the shared object before the steps run, so statistics, analytics and listeners all see
    // the same number.
    if (std::isnan(metaData->bitrate))
        metaData->bitrate = connection().bitrate;
    metaData->cdn = supplier().supplier;
    _itemSteps.run(
        [&] { updateMetaData(metaData); }, [&] { tellAnalytics(&WyvelReporter::setMediaLength, metaData->duration); });
}

// Serves both fresh metadata and, through onSwitchComplete, a finished HDS switch.
void PlaybackSession::updateMetaData(const std::shared_ptr<StreamMetaData>& metaData)
{
    // `playableBitrate` guides the choice of later connections. An audio bitrate is kept out of
    // it, or a low one would lower the choice for the next video.
    if (!_core->slot.component()->audio())
        _core->data.playableBitrate = metaData->bitrate;
    tellAnalytics(&WyvelReporter::setMediaBitrate, metaData->bitrate);
    _itemSteps.run([&] { pageStats()->updateMetaData(*metaData); },
        [&] { _core->announce(DorvakBaseMetaDataEvent(DorvakBaseMetaDataEvent::META_DATA, metaData)); });
}

void PlaybackSession::onProgress(const PlaybackControllerEvent& event)
{
    const auto progress = event.mediaData();
    // The distance from the end of what is available: a duration of 3600 at position 3540 gives
    // 60. Snapped to live counts as no distance at all.
    const auto offsetS = progress->isSnappedToLive ? 0 : progress->currentDuration - progress->currentTime;
    pageStats()->setBytesLoaded(progress->bytesLoaded);
    _itemSteps.run([&] { pageStats()->updateProgress(progress->currentTime, offsetS); },
        [&] {
            // Stored before PROGRESS is announced, so a listener that asks for the position gets
            // the new one. It is also where connect resumes after a fail-over.
            _core->data.currentTime = progress->currentTime;
            if (const auto bridge = analytics())
                bridge->updateVantorLabels(nullptr, progress.get());
            _core->announce(DorvakBaseProgressEvent(DorvakBaseProgressEvent::PROGRESS, progress));
        });
}

void PlaybackSession::onDownloadComplete()
{
    using Download = DorvakBaseProgressiveDownloadEvent;
    _core->announce(Download(Download::PROGRESSIVE_DOWNLOAD_COMPLETE));
}

// Serves the network watch as well, since listenToNetwork registers it for the same event type.
void PlaybackSession::onInfo(const PlaybackControllerEvent& event)
{
    announceMedia(DorvakBaseMediaEvent::MEDIA_INFO, event.data());
}

} // namespace playback
