#pragma once

#include "player/controls/BarMediator.h"

namespace player {

class ControlBar;
class PlayerMediator;
class PlayerVolumeEvent;

/// Owns the control bar: it decides which controls show and what the times read, and turns the bar's
/// clicks into calls on the player, bus events and host events.
class ControlBarMediator final : public BarMediator {
public:
    /// The panel around the bar is the one that is called "Vantor.controlBar".
    static constexpr std::string_view COMPONENT_NAME = "Vantor.controls";

    using BarMediator::BarMediator;

    std::string componentName() const override { return std::string(COMPONENT_NAME); }
    std::shared_ptr<ObservableSprite> observableSprite() const override;
    /// Null after `destroy`.
    const std::shared_ptr<ControlBar>& view() const { return _view; }
    /// As last heard from the player; NaN before that.
    double volume() const { return _volume; }
    bool isMuted() const { return _isMuted; }

    void start() override;
    void destroy() override;

protected:
    void onCreated() override;
    void bind() override;
    void addViewEventListeners() override;
    void removeViewEventListeners() override;

    void setupView() override;
    void setVisibility() override;
    void enableAccessibility() override;
    void disableAccessibility() override;

    void onUIOptionsChange() override;
    void onResize() override { needToSetupView(); }
    void onPlayerStateBinding(const std::string& state) override;
    void onPlaylistBinding(const std::shared_ptr<Playlist>& playlist) override;
    void onMediaInfoBinding(const std::shared_ptr<MediaInfo>& mediaInfo) override;
    void onCCinfoBinding(const std::shared_ptr<ChromecastInfo>& castInfo) override;
    void onTimingPropertyChanged() override;
    void onReset() override;

private:
    void onPlayerFound(const std::shared_ptr<PlayerMediator>& player) { _player = player; }
    void onWebcastDataBinding(const std::shared_ptr<WebcastData>& webcastData);
    void onUIinfoBinding(const runtime::Value& info);
    void onSubtitlesHrefBinding(const runtime::Value& href);
    void onVolumeChange(const PlayerVolumeEvent& change);
    void onSubtitlesLoadFailure();
    void onPlayRequested() { _isCurrentlyPlaying = true; }

    bool playMode() const;
    bool enableSubtitlesOnView() const;
    bool canShowChromecast() const;
    std::string currentTimeText() const;
    std::string endTimeText() const;
    double webcastEndTime() const;
    std::string clockText(double time) const;

    void onClick(runtime::Event& click);
    void play();
    void pause();
    void turnSubtitlesOn() { requestSubtitles(true); }
    void turnSubtitlesOff() { requestSubtitles(false); }
    void requestSubtitles(bool requested);
    void toggleFullScreen(runtime::Event& click);
    void popOut();
    void embed();
    void startCasting();
    void stopCasting();

    std::shared_ptr<ControlBar> _view;
    std::weak_ptr<PlayerMediator> _player;
    std::shared_ptr<WebcastData> _webcastData;
    /// What the cast button asks for; null for a playlist without a programme.
    std::shared_ptr<PlaylistItemInfo> _castItem;
    double _volume = runtime::NaN;
    bool _isMuted = false;
    /// Play was asked for and no pause or stop has followed, which tells buffering from a seek while paused.
    bool _isCurrentlyPlaying = false;
    bool _embedAllowedByPlaylist = false;
    bool _subtitlesFailedToLoad = false;
    /// The viewer's last choice, which carries over from item to item.
    bool _subtitlesRequested = false;
    /// The host has named subtitles of its own.
    bool _subtitlesOverridden = false;
};

} // namespace player
