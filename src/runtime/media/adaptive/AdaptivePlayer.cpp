#include "runtime/media/adaptive/AdaptivePlayer.h"

#include "runtime/media/adaptive/MediaElement.h"
#include "runtime/media/adaptive/MediaResource.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

using Notification = AdaptivePlayerEvent;

std::vector<StreamItem> itemsOf(const std::shared_ptr<MediaElement>& media)
{
    return media ? media->resource()->streamItems() : std::vector<StreamItem>();
}

StreamItem itemAt(const std::shared_ptr<MediaElement>& media, int index)
{
    const auto items = itemsOf(media);
    return index < std::ssize(items) ? items[index] : StreamItem();
}

} // namespace

AdaptivePlayer::~AdaptivePlayer()
{
    if (_media)
        _media->unload();
}

void AdaptivePlayer::setMedia(std::shared_ptr<MediaElement> media)
{
    if (_media)
        _media->unload();
    _stream = nullptr;
    _notices.clear();
    _delivery.cancel();
    _facts = {};
    _state = State::Uninitialized;
    _playState = PlayState::Stopped;
    _buffering = _seeking = _switching = false;

    _media = std::move(media);
    if (!_media)
        return;
    _media->load();
    _stream = _media->stream();
    listenToStream();
    queueChange(_state, State::Loading, Notification::STATE_CHANGE);
}

void AdaptivePlayer::listenToStream()
{
    _stream->addEventListener(AdaptiveStream::LOADED, {this, &AdaptivePlayer::onLoaded});
    _stream->addEventListener(AdaptiveStream::FILLED, {this, &AdaptivePlayer::onFilled});
    _stream->addEventListener(AdaptiveStream::RAN_DRY, {this, &AdaptivePlayer::onRanDry});
    _stream->addEventListener(AdaptiveStream::ENDED, {this, &AdaptivePlayer::onEnded});
    _stream->addEventListener(AdaptiveStream::SWITCH_BEGUN, {this, &AdaptivePlayer::onSwitchBegun});
    _stream->addEventListener(AdaptiveStream::SWITCH_ENDED, {this, &AdaptivePlayer::onSwitchEnded});
    _stream->addEventListener(AdaptiveStream::LIVE_STALL, {this, &AdaptivePlayer::onLiveStall});
    _stream->addEventListener(AdaptiveStream::LIVE_RESUME, {this, &AdaptivePlayer::onLiveResume});
    _stream->addEventListener(MediaErrorEvent::MEDIA_ERROR, {this, &AdaptivePlayer::onFailed});
}

void AdaptivePlayer::setVolume(double volume)
{
    _settings.volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
    configureStream();
    queueEvent(Notification::VOLUME_CHANGE);
}

void AdaptivePlayer::setMuted(bool muted)
{
    if (std::exchange(_settings.muted, muted) == muted)
        return;
    configureStream();
    queueEvent(Notification::MUTED_CHANGE);
}

void AdaptivePlayer::setBufferTime(double bufferTime)
{
    _settings.bufferTime = bufferTime > 0 ? bufferTime : 0;
    configureStream();
}

void AdaptivePlayer::setAutoSwitch(bool autoSwitch)
{
    _settings.autoSwitch = autoSwitch;
    configureStream();
}

void AdaptivePlayer::setMaxAllowedIndex(int index)
{
    if (index < 0 || index >= std::ssize(itemsOf(_media)))
        throw std::out_of_range("The stream has no rung " + std::to_string(index));
    _settings.maxAllowedIndex = index;
    configureStream();
}

void AdaptivePlayer::notifyThrottled()
{
    _settings.throttled = true;
    configureStream();
}

void AdaptivePlayer::configureStream()
{
    if (canPlay())
        _stream->configure(_settings);
}

void AdaptivePlayer::play()
{
    if (!canPlay() || std::exchange(_facts.running, true))
        return;
    if (_facts.atEnd)
        reposition(0);
    _stream->play();
    queueChange(_playState, PlayState::Playing, Notification::PLAY_STATE_CHANGE);
    queueBuffering();
}

void AdaptivePlayer::pause()
{
    if (!canPause())
        return;
    _facts.running = false;
    _stream->pause();
    queueChange(_playState, PlayState::Paused, Notification::PLAY_STATE_CHANGE);
    queueState();
}

void AdaptivePlayer::seek(double time)
{
    if (!canSeekTo(time))
        return;
    _facts.seeking = true;
    reposition(time);
    queueChange(_seeking, true, Notification::SEEKING_CHANGE);
    if (_facts.running)
        queueBuffering();
}

void AdaptivePlayer::reposition(double time)
{
    _facts.filled = _facts.atEnd = false;
    _stream->seek(time);
}

bool AdaptivePlayer::canPlay() const
{
    return _facts.loaded && !_facts.failed;
}

bool AdaptivePlayer::canSeek() const
{
    return canPlay() && duration() > 0;
}

bool AdaptivePlayer::canSeekTo(double time) const
{
    return canSeek() && time >= 0 && time <= duration();
}

AdaptiveStream::Timeline AdaptivePlayer::timeline() const
{
    return _facts.loaded ? _stream->timeline() : AdaptiveStream::Timeline();
}

double AdaptivePlayer::bytesLoaded() const
{
    return _facts.loaded ? _stream->info().bytesLoaded : 0;
}

double AdaptivePlayer::bytesTotal() const
{
    return _facts.loaded ? _stream->info().bytesTotal : 0;
}

int AdaptivePlayer::mediaWidth() const
{
    return itemAt(_media, currentIndex()).width;
}

int AdaptivePlayer::mediaHeight() const
{
    return itemAt(_media, currentIndex()).height;
}

bool AdaptivePlayer::isMultiBitrate() const
{
    return itemsOf(_media).size() > 1;
}

int AdaptivePlayer::currentIndex() const
{
    return _facts.loaded ? _stream->currentIndex() : 0;
}

void AdaptivePlayer::onLoaded()
{
    _facts.loaded = true;
    _settings.maxAllowedIndex = static_cast<int>(itemsOf(_media).size()) - 1;
    configureStream();
    queueState();
    if (_autoPlay)
        play();
    deliver();
}

void AdaptivePlayer::onFilled()
{
    _facts.filled = true;
    _facts.seeking = false;
    // A listener may seek again before this is delivered, and that seek is not over.
    queue([this] { announce(_seeking, _seeking && _facts.seeking, Notification::SEEKING_CHANGE); });
    queue([this] { announce(_buffering, _buffering && !_facts.filled, Notification::BUFFERING_CHANGE); });
    queueState();
    deliver();
}

void AdaptivePlayer::onRanDry()
{
    _facts.filled = false;
    queueBuffering();
    deliver();
}

void AdaptivePlayer::onEnded()
{
    if (_loop && canSeek())
        return _stream->seek(0);

    _facts.running = false;
    _facts.atEnd = true;
    _stream->pause();
    queueEvent(Notification::COMPLETE);
    queueChange(_playState, PlayState::Stopped, Notification::PLAY_STATE_CHANGE);
    queueState();
    if (_autoRewind && canSeek())
        reposition(0);
    deliver();
}

void AdaptivePlayer::onFailed(const MediaErrorEvent& failure)
{
    queue([this] {
        _facts.failed = true;
        announce(_state, State::Error, Notification::STATE_CHANGE);
    });
    queue([this, error = failure.error()] { dispatchEvent(MediaErrorEvent(error)); });
    deliver();
}

void AdaptivePlayer::onSwitchBegun()
{
    queue([this] {
        _switching = true;
        dispatchEvent(Notification(Notification::SWITCHING_CHANGE));
    });
    deliver();
}

void AdaptivePlayer::onSwitchEnded()
{
    queue([this] {
        _switching = false;
        dispatchEvent(Notification(Notification::SWITCHING_CHANGE));
    });
    deliver();
}

void AdaptivePlayer::onLiveStall()
{
    queueEvent(Notification::LIVE_STALL);
    deliver();
}

void AdaptivePlayer::onLiveResume()
{
    queueEvent(Notification::LIVE_RESUME);
    deliver();
}

void AdaptivePlayer::queue(Notice notice)
{
    _notices.push_back(std::move(notice));
    if (!_delivery.pending())
        _delivery.start(0ms, {this, &AdaptivePlayer::deliver});
}

void AdaptivePlayer::queueEvent(std::string_view type)
{
    queue([this, type] { dispatchEvent(Notification(type)); });
}

template <class T>
void AdaptivePlayer::queueChange(T& reading, T value, std::string_view type)
{
    queue([this, &reading, value, type] { announce(reading, value, type); });
}

void AdaptivePlayer::queueBuffering()
{
    if (!_facts.filled)
        queueChange(_buffering, true, Notification::BUFFERING_CHANGE);
    queueState();
}

void AdaptivePlayer::queueState()
{
    queue([this] { announce(_state, derivedState(), Notification::STATE_CHANGE); });
}

template <class T>
void AdaptivePlayer::announce(T& reading, T value, std::string_view type)
{
    if (std::exchange(reading, value) != value)
        dispatchEvent(Notification(type));
}

void AdaptivePlayer::deliver()
{
    while (!_notices.empty()) {
        const auto notice = std::move(_notices.front());
        _notices.pop_front();
        notice();
    }
    _delivery.cancel();
}

AdaptivePlayer::State AdaptivePlayer::derivedState() const
{
    if (_facts.failed)
        return State::Error;
    if (playing())
        return _buffering ? State::Buffering : State::Playing;
    return paused() ? State::Paused : State::Ready;
}

} // namespace runtime
